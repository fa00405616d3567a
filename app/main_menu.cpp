// The pop-up command menu of MainWindow and the commands that live only in it.

#include <QActionGroup>

#include "app/main_window.h"
#include "ime/code_lookup_window.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "records/history_window.h"

// Runs once from the constructor, after BuildChrome. The items that other code ticks, renames or
// disables are kept in members; 选择自助餐文件 stays local because nothing touches it afterwards.
void MainWindow::BuildMenu() {
  fileMenu = new QMenu(QStringLiteral("文件"), this);
  generalSettingsItem = fileMenu->addAction(QStringLiteral("综合设置"));
  connect(generalSettingsItem, &QAction::triggered, this, [this] { OpenSettings(3); });
  auto* setupMenu = fileMenu->addMenu(QStringLiteral("设置"));
  auto* soundMenu = setupMenu->addMenu(QStringLiteral("声音"));
  soundEffectsItem = soundMenu->addAction(QStringLiteral("音效"));
  // This item has no handler, as its tick is itself the setting: KeyClickOn and KeySoundOn read it
  // and SetKeySound writes it.
  soundEffectsItem->setCheckable(true);
  soundEffectsItem->setChecked(true);
  musicItem = soundMenu->addAction(QStringLiteral("音乐"));
  musicItem->setCheckable(true);
  // Uses triggered, which setChecked does not emit. The callback given to music_ in the
  // constructor can therefore tick this item without toggling the music again.
  connect(musicItem, &QAction::triggered, this, &MainWindow::ToggleMusic);

  auto* textMenu = setupMenu->addMenu(QStringLiteral("测试文章"));
  chineseText1Item = textMenu->addAction(QStringLiteral("第一次亲密接触"));
  chineseText2Item = textMenu->addAction(QStringLiteral("雨衣"));
  textMenu->addSeparator();
  englishTextItem = textMenu->addAction(QStringLiteral("E 文"));
  textMenu->addSeparator();
  customTextItem = textMenu->addAction(QStringLiteral("自助餐"));
  QAction* chooseCustomFileItem = textMenu->addAction(QStringLiteral("选择自助餐文件"));
  drillTextItem = textMenu->addAction(QStringLiteral("弱字练习"));
  drillTextItem->setCheckable(true);
  // Qt flips the tick of a checkable item before the slot runs. Choosing the drill while it is
  // already ticked unticks it, so StartDrill calls SyncTextMenu on its early returns to put the
  // tick back.
  connect(drillTextItem, &QAction::triggered, this, &MainWindow::StartDrill);
  courseItem = textMenu->addAction(QStringLiteral("五笔课程"));
  courseItem->setCheckable(true);
  connect(courseItem, &QAction::triggered, this, &MainWindow::OpenCourse);
  // No action group ties the six text items together; that at most one is ticked comes from
  // SyncTextMenu alone.
  for (QAction* item : {chineseText1Item, chineseText2Item, englishTextItem, customTextItem})
    item->setCheckable(true);
  connect(chineseText1Item, &QAction::triggered, this,
          [this] { SelectBuiltInText(TextItem::Chinese1); });
  connect(chineseText2Item, &QAction::triggered, this,
          [this] { SelectBuiltInText(TextItem::Chinese2); });
  connect(englishTextItem, &QAction::triggered, this,
          [this] { SelectBuiltInText(TextItem::English); });
  connect(customTextItem, &QAction::triggered, this, &MainWindow::StartCustomTest);
  connect(chooseCustomFileItem, &QAction::triggered, this, &MainWindow::ChooseCustomFile);
  colorSettingsItem = setupMenu->addAction(QStringLiteral("颜色设置"));
  connect(colorSettingsItem, &QAction::triggered, this, [this] { OpenSettings(1); });

  fileMenu->addSeparator();
  // The skin submenu is made by chrome_, so BuildChrome has to come before BuildMenu. addMenu does
  // not take ownership of a menu passed to it.
  fileMenu->addMenu(chrome_->skinMenu);
  auto* imeMenu = fileMenu->addMenu(QStringLiteral("输入法"));
  imeSwitchItem = imeMenu->addAction(QStringLiteral("关闭五笔输入法"));
  // Makes the same call as a release of Ctrl, so the menu and the key switch the one mode held by
  // engine_.
  connect(imeSwitchItem, &QAction::triggered, this, [this] { engine_->ToggleInputMode(); });
  codeLookupItem = imeMenu->addAction(QStringLiteral("五笔编码查询"));
  connect(codeLookupItem, &QAction::triggered, this, &MainWindow::OpenLookupWindow);
  rootKeyboardItem = imeMenu->addAction(QStringLiteral("五笔字根"));
  rootKeyboardItem->setCheckable(true);
  connect(rootKeyboardItem, &QAction::triggered, this, &MainWindow::ToggleRootKeyboard);
  codeHintsItem = fileMenu->addAction(QStringLiteral("启动编码提示"));
  connect(codeHintsItem, &QAction::triggered, this, &MainWindow::ShowCodeHints);

  fileMenu->addSeparator();
  historyItem = fileMenu->addAction(QStringLiteral("查看成长历程"));
  connect(historyItem, &QAction::triggered, this, &MainWindow::ShowHistory);
  fileMenu->addSeparator();
  auto* userMenu = fileMenu->addMenu(QStringLiteral("用户"));
  modifyUserItem = userMenu->addAction(QStringLiteral("修改用户资料"));
  connect(modifyUserItem, &QAction::triggered, this, &MainWindow::EditUser);
  changeUserItem = userMenu->addAction(QStringLiteral("更改用户"));
  connect(changeUserItem, &QAction::triggered, this, &MainWindow::ChangeUser);
  fileMenu->addSeparator();
  aboutItem = fileMenu->addAction(QStringLiteral("关于墨梭小子"));
  // Joins a signal to a signal: this window only passes the request on to whoever listens to
  // aboutRequested.
  connect(aboutItem, &QAction::triggered, this, &MainWindow::aboutRequested);
  // A new window shows the tree as designed: no text is ticked until start-up chooses one.
  testText_.Tick(TextItem::None);
  // Has to come last, since it dereferences all six text items. No lookup window is open yet, so
  // its Wake is skipped.
  SyncTextMenu();
}

// The ticks of the text items always show the model's choice, and the custom item its caption.
void MainWindow::SyncTextMenu() {
  // Comparing every item with one value leaves at most one tick, and TextItem::None clears them
  // all. setChecked does not emit triggered, so no test is started from here.
  const TextItem ticked = testText_.Ticked();
  chineseText1Item->setChecked(ticked == TextItem::Chinese1);
  chineseText2Item->setChecked(ticked == TextItem::Chinese2);
  englishTextItem->setChecked(ticked == TextItem::English);
  customTextItem->setChecked(ticked == TextItem::Custom);
  drillTextItem->setChecked(ticked == TextItem::Drill);
  courseItem->setChecked(ticked == TextItem::Course);
  // The lookup window rests while the English text is ticked; its pending work may resume now.
  if (lookupWindow_) lookupWindow_->Wake();
  // The caption is either the kind name of the custom text or a path. The kind name goes through
  // ToQString, while the path is read as UTF-8, so the two branches cannot share one conversion. A
  // path "a&b.txt" is set as "a&&b.txt", which the menu draws as "a&b.txt".
  const std::string& caption = testText_.CustomCaption();
  // A path's "&" is shown as it is, not taken as a mnemonic.
  customTextItem->setText(
      caption == TestText::KindOf(TextItem::Custom)
          ? ToQString(caption)
          : QString::fromStdString(caption).replace(QStringLiteral("&"), QStringLiteral("&&")));
}

// Returns when an item was chosen (its command has run) or the menu was dismissed.
void MainWindow::PopUpMainMenu(QPoint globalPos) {
  // exec runs its own event loop, so this window goes on handling events while the menu is open.
  fileMenu->exec(globalPos);
}

// The window gets the record file handle that is already open, not a path, and shows the records
// of the current user.
void MainWindow::ShowHistory() {
  records::HistoryWindow history(recordFile_, session_.currentUser, session_.registrationDate, this,
                                 &dialogs_);
  // Must come before exec, which returns only when the history window is closed; set later, the
  // opener would come too late to be used.
  SetGrowthSource(history);
  history.exec();
}
