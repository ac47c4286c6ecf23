// The operation base: an operation that does not say otherwise does nothing.
#include "FakeUrlHandler/UrlOperation.h"

int UrlOperation::execute(const std::vector<uint32_t>&, const std::string&, bool) { return kUrlOpNothingDone; }
