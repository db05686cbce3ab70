// The class identifiers of the toolkit's implementation classes. Code tests an object's class by
// comparing getClassName's answer with one of these addresses, so it needs no implementation header;
// each implementation class answers the matching address (S_CLASS_ID).
#pragma once

namespace s::gui::classid {

inline constexpr char16_t Window[] = u"s_gui_win_Window";
inline constexpr char16_t Box[] = u"s_gui_win_Box";
inline constexpr char16_t StatusBar[] = u"s_gui_win_StatusBar";
inline constexpr char16_t GroupBox[] = u"s_gui_win_GroupBox";
inline constexpr char16_t Label[] = u"s_gui_win_Label";
inline constexpr char16_t Button[] = u"s_gui_win_Button";
inline constexpr char16_t CheckBox[] = u"s_gui_win_CheckBox";
inline constexpr char16_t RadioButton[] = u"s_gui_win_RadioButton";
inline constexpr char16_t Spacer[] = u"s_gui_win_Spacer";
inline constexpr char16_t Image[] = u"s_gui_win_Image";
inline constexpr char16_t MenuEx[] = u"s_gui_win_MenuEx";
inline constexpr char16_t TextField[] = u"s_gui_win_TextField";
inline constexpr char16_t Slider[] = u"s_gui_win_Slider";
inline constexpr char16_t ProgressBar[] = u"s_gui_win_ProgressBar";
inline constexpr char16_t PopupMenu[] = u"s_gui_win_PopupMenu";
inline constexpr char16_t MessageBox[] = u"s_gui_win_MessageBox";
inline constexpr char16_t Font[] = u"s_gui_win_Font";
inline constexpr char16_t FontSetting[] = u"s_gui_win_FontSetting";
inline constexpr char16_t Vertical[] = u"s_gui_layout_Vertical";
inline constexpr char16_t FlowH[] = u"s_gui_layout_FlowH";
inline constexpr char16_t Pile[] = u"s_gui_layout_Pile";

}  // namespace s::gui::classid

// Answers getClassName with one of the identifiers above, the way S_CLASS_NAME does with its own.
#define S_CLASS_ID(id)                                                     \
 public:                                                                   \
  static constexpr const char16_t* kClassName = id;                        \
  const char16_t* getClassName() const override { return id; }
