#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace colvane {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), columns_(columns < 1 ? 1 : columns) {
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        items_.push_back(button);
    }
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit itemSelected();
    });
    // The caption sits on the frame line, as a radio group draws it, leaving room for the items.
    setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid rgb(160,160,160); border-radius: 2px; margin-top: 6px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                 " left: 7px; padding: 0px 2px; }"));
    PlaceItems();
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < count()) item(index)->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    PlaceItems();
}

// Items fill the space below the caption in equal columns, row by row, as a radio group does.
void RadioGroup::PlaceItems() {
    const QRect area = rect().adjusted(8, 14, -4, -3);
    const int rows = (count() + columns_ - 1) / columns_;
    if (rows == 0) return;
    const int columnWidth = area.width() / columns_;
    const int rowHeight = area.height() / rows;
    for (int i = 0; i < count(); ++i) {
        const int column = i % columns_;
        const int row = i / columns_;
        item(i)->setGeometry(area.left() + column * columnWidth, area.top() + row * rowHeight, columnWidth, rowHeight);
    }
}

}  // namespace colvane
