#pragma once
// A captioned group of radio buttons in columns; the item index is the checked button's id
// (-1 when none). itemSelected fires whenever an item becomes the checked one.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace colvane {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(items_.size()); }

signals:
    void itemSelected();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceItems();

    QButtonGroup* group_;
    std::vector<QRadioButton*> items_;
    int columns_;
};

}  // namespace colvane
