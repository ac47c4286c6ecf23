// Writes small widget layouts for UI tests: only the widgets a test needs, stated in a few
// lines, in the layout form the engine's reader reads (engine/ui/reader/GUIReader.h).
// As in the layout descriptions (tools/gen_resources.py), pos() places a widget from its parent's
// lower-left corner; the written place counts from where the engine counts it, the parent's
// anchor point unless the parent is a panel (a layout, scroll or list view, or the program's
// classes made from them).
//   lmtest::LayoutBuilder layout(960, 640);
//   auto& root = layout.root("Layout", "root").size(960, 640);
//   root.child("Button", "Btn_OK").size(100, 40).pos(480, 100).touch().picture("normalData", "ok.png");
//   layout.action("Panel_show", 0.1f).node(7).move(0, 0, 0).move(2, 100, 0, 2);
//   dir.write("ui/panel.json", layout.json());
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lmtest {

// The option keys, from the table the resource generator reads too.
namespace LayoutOption {
#define LM_LAYOUT_OPTION(id, key, kind) constexpr const char* k##id = key;
#include "engine/ui/reader/LayoutOptions.def"
#undef LM_LAYOUT_OPTION
}  // namespace LayoutOption

class LayoutBuilder {
public:
  class Widget {
  public:
    explicit Widget(std::string className) : m_class(std::move(className)) {}
    // Any option, its value written as JSON as given.
    Widget& raw(const std::string& key, const std::string& json) {
      for (auto& o : m_options)
        if (o.first == key) {
          o.second = json;
          return *this;
        }
      m_options.emplace_back(key, json);
      return *this;
    }
    Widget& option(const std::string& key, const std::string& text) { return raw(key, quote(text)); }
    Widget& option(const std::string& key, double value) { return raw(key, number(value)); }
    Widget& option(const std::string& key, bool value) { return raw(key, value ? "true" : "false"); }
    Widget& option(const std::string& key, const char* text) { return option(key, std::string(text)); }
    Widget& option(const std::string& key, int value) { return raw(key, std::to_string(value)); }
    Widget& size(double w, double h) {
      m_width = w;
      m_height = h;
      return option(LayoutOption::kWidth, w).option(LayoutOption::kHeight, h);
    }
    Widget& pos(double x, double y) {
      m_hasPos = true;
      m_x = x;
      m_y = y;
      return *this;
    }
    Widget& anchor(double x, double y) {
      m_anchorX = x;
      m_anchorY = y;
      m_hasAnchor = true;
      return option(LayoutOption::kAnchorX, x).option(LayoutOption::kAnchorY, y);
    }
    Widget& touch(bool on = true) { return option(LayoutOption::kTouch, on); }
    Widget& tag(int tag) { return option(LayoutOption::kTag, tag); }
    Widget& actionTag(int tag) { return option(LayoutOption::kActionTag, tag); }
    Widget& sizePercent(int type, double x, double y) {
      return option(LayoutOption::kSizeType, type)
          .option(LayoutOption::kSizePercentX, x)
          .option(LayoutOption::kSizePercentY, y);
    }
    // A picture option: a file (kind 0, beside the layout) or a frame (kind 1).
    Widget& picture(const std::string& key, const std::string& path, int kind = 0) {
      return raw(key, "{\"path\":" + quote(path) + ",\"resourceType\":" + std::to_string(kind) + "}");
    }
    Widget& linear(int gravity, double left = 0, double top = 0, double right = 0, double down = 0) {
      return raw(LayoutOption::kLayoutParameter,
                 "{\"type\":1,\"gravity\":" + std::to_string(gravity) + margins(left, top, right, down) + "}");
    }
    Widget& relative(int align, const std::string& name, const std::string& to, double left = 0, double top = 0,
                     double right = 0, double down = 0) {
      return raw(LayoutOption::kLayoutParameter,
                 "{\"type\":2,\"align\":" + std::to_string(align) + ",\"relativeName\":" + quote(name) +
                     ",\"relativeToName\":" + quote(to) + margins(left, top, right, down) + "}");
    }
    // The program class's own properties, a JSON text kept as a string.
    Widget& custom(const std::string& json) { return option(LayoutOption::kCustomProperty, json); }
    Widget& child(const std::string& className, const std::string& name) {
      m_children.emplace_back(new Widget(className));
      return m_children.back()->option(LayoutOption::kName, name);
    }
    // `originX`, `originY`: where the parent's children count from, in its own space.
    std::string json(double originX = 0, double originY = 0) const {
      std::string out = "{\"classname\":" + quote(m_class) + ",\"options\":{";
      for (size_t i = 0; i < m_options.size(); ++i)
        out += (i ? "," : "") + quote(m_options[i].first) + ":" + m_options[i].second;
      if (m_hasPos) {
        out += std::string(m_options.empty() ? "" : ",") + quote(LayoutOption::kX) + ":" + number(m_x - originX) + "," +
               quote(LayoutOption::kY) + ":" + number(m_y - originY);
      }
      out += "},\"children\":[";
      const bool panel = isPanel();
      const double ax = m_hasAnchor ? m_anchorX : panel ? 0 : 0.5, ay = m_hasAnchor ? m_anchorY : panel ? 0 : 0.5;
      const double ox = panel ? 0 : ax * m_width, oy = panel ? 0 : ay * m_height;
      for (size_t i = 0; i < m_children.size(); ++i) out += (i ? "," : "") + m_children[i]->json(ox, oy);
      return out + "]}";
    }

  private:
    // The classes whose children count from their lower-left corner.
    bool isPanel() const {
      for (const char* panel : {"Layout", "Panel", "ScrollView", "ListView", "CustomLayout", "CustomScrollView",
                                "CustomListView", "CustomGridView", "LMGridView", "LMCardPanel"})
        if (m_class == panel) return true;
      return false;
    }
    static std::string margins(double l, double t, double r, double d) {
      return ",\"marginLeft\":" + number(l) + ",\"marginTop\":" + number(t) + ",\"marginRight\":" + number(r) +
             ",\"marginDown\":" + number(d);
    }
    std::string m_class;
    double m_width = 0, m_height = 0;
    bool m_hasAnchor = false;
    double m_anchorX = 0, m_anchorY = 0;
    bool m_hasPos = false;
    double m_x = 0, m_y = 0;
    std::vector<std::pair<std::string, std::string>> m_options;
    std::vector<std::unique_ptr<Widget>> m_children;
  };

  class Action {
  public:
    Action(std::string name, double unitTime, bool loop) : m_name(std::move(name)), m_unit(unitTime), m_loop(loop) {}
    // Frames that follow go to the widget with this action tag.
    Action& node(int actionTag) {
      m_nodes.emplace_back(actionTag, std::vector<std::string>());
      return *this;
    }
    Action& move(int frame, double x, double y, int easing = 0) {
      return frame_(frame, easing, "\"positionx\":" + number(x) + ",\"positiony\":" + number(y));
    }
    Action& scale(int frame, double sx, double sy, int easing = 0) {
      return frame_(frame, easing, "\"scalex\":" + number(sx) + ",\"scaley\":" + number(sy));
    }
    Action& fade(int frame, int opacity, int easing = 0) {
      return frame_(frame, easing, "\"opacity\":" + std::to_string(opacity));
    }
    std::string json() const {
      std::string out = "{\"name\":" + quote(m_name) + ",\"loop\":" + (m_loop ? "true" : "false") +
                        ",\"unittime\":" + number(m_unit) + ",\"actionnodelist\":[";
      for (size_t i = 0; i < m_nodes.size(); ++i) {
        out +=
            std::string(i ? "," : "") + "{\"ActionTag\":" + std::to_string(m_nodes[i].first) + ",\"actionframelist\":[";
        for (size_t f = 0; f < m_nodes[i].second.size(); ++f) out += (f ? "," : "") + m_nodes[i].second[f];
        out += "]}";
      }
      return out + "]}";
    }

  private:
    Action& frame_(int frame, int easing, const std::string& values) {
      if (m_nodes.empty()) node(0);
      m_nodes.back().second.push_back("{\"frameid\":" + std::to_string(frame) +
                                      ",\"tweenType\":" + std::to_string(easing) + "," + values + "}");
      return *this;
    }
    std::string m_name;
    double m_unit;
    bool m_loop;
    std::vector<std::pair<int, std::vector<std::string>>> m_nodes;
  };

  LayoutBuilder(double designWidth, double designHeight) : m_width(designWidth), m_height(designHeight) {}

  Widget& root(const std::string& className, const std::string& name) {
    m_root.reset(new Widget(className));
    return m_root->option(LayoutOption::kName, name);
  }
  // A sprite sheet loaded with the layout, beside it.
  LayoutBuilder& texture(const std::string& plist) {
    m_textures.push_back(plist);
    return *this;
  }
  Action& action(const std::string& name, double unitTime, bool loop = false) {
    m_actions.emplace_back(new Action(name, unitTime, loop));
    return *m_actions.back();
  }
  std::string json() const {
    std::string out =
        "{\"designWidth\":" + number(m_width) + ",\"designHeight\":" + number(m_height) + ",\"textures\":[";
    for (size_t i = 0; i < m_textures.size(); ++i) out += (i ? "," : "") + quote(m_textures[i]);
    out += "]";
    if (m_root) out += ",\"widgetTree\":" + m_root->json();
    out += ",\"animation\":{\"actionlist\":[";
    for (size_t i = 0; i < m_actions.size(); ++i) out += (i ? "," : "") + m_actions[i]->json();
    return out + "]}}";
  }

  static std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') out.push_back('\\');
      out.push_back(c);
    }
    return out + "\"";
  }
  static std::string number(double v) {
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
  }

private:
  double m_width, m_height;
  std::vector<std::string> m_textures;
  std::unique_ptr<Widget> m_root;
  std::vector<std::unique_ptr<Action>> m_actions;
};

}  // namespace lmtest
