// The URL commands' road to the operations-activity library: the JSON message texts sent to it
// and the small interface its bridge (an area above the commands) implements and installs.
#pragma once

#include <map>
#include <string>

// What the commands ask of the bridge. The bridge installs itself when it exists; until then
// the commands that need it make their checks and log that it is missing.
class ILMCassiaBridge {
public:
  // Shows (or hides) the dialog configured for an operations-activity key.
  virtual void setDialogVisiable(const std::string& key, bool bVisible) = 0;
  // Hands one message text to the library; the library's answer.
  virtual int sendToCassia(const std::string& message) = 0;

  // The installed bridge, null while there is none.
  static ILMCassiaBridge* installed();
  // Null uninstalls. The bridge stays the installer's.
  static void install(ILMCassiaBridge* bridge);

protected:
  ~ILMCassiaBridge() = default;
};

// {"type":"<type>","content":<content>}: the content in quotation marks when `quoted`, else
// inserted as the JSON value the caller made. Quotation marks, backslashes and control
// characters of the type and of quoted content are escaped (the texts come from outside); then
// every run of white space becomes one space and the ends are trimmed.
std::string makeCassiaMessage(const std::string& type, const std::string& content, bool quoted);
// The typed message whose content is the object of the pairs, in the map's (byte) key order,
// keys and values in quotation marks and escaped as above; "" for an empty map.
std::string makeCassiaMapMessage(const std::string& type, const std::map<std::string, std::string>& pairs);
