#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "ui/form/FormLayout.h"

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

// Items fill the space below the caption in equal columns, as the form's layout places them.
void RadioGroup::PlaceItems() {
    const layout::Rect group{0, 0, width(), height()};
    for (int i = 0; i < count(); ++i) {
        const layout::Rect place = layout::GroupItem(group, i, count(), columns_);
        item(i)->setGeometry(place.left, place.top, place.width, place.height);
    }
}

}  // namespace colvane
