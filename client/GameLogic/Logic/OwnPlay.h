// The local player's play on its way out and back: the label it is sent with is the one the
// card model reads in its cards, and the server's copy of it is compared card for card,
// whatever the order of either copy.
#pragma once

#include <cstdint>

class CCard;
class CardSet;

namespace NLogic {

// The code a played card stands for: a substituted wild card's substitute, else its own code.
uint8_t PlaysAsCode(const CCard& card);

// Whether two plays hold the same cards, each standing for the same card, in any order. Type
// and key card are not compared.
bool SamePlayCards(const CardSet& a, const CardSet& b);

// Gives the play the type and key card that recognition reads in its cards. A label among the
// readings stays; otherwise the play becomes the first reading that beats toBeat (the first
// reading when toBeat is empty or none beats it). False, with the play untouched, when its
// cards form no type; true otherwise.
bool LabelByRecognition(CardSet& play, const CardSet& toBeat);

}  // namespace NLogic
