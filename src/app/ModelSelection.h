#pragma once

#include <QObject>

class CDevLib;
class QComboBox;

// The series and model combo boxes of the project dialogs: the series combo
// holds one item per controller kind of the catalogue, the model combo the
// controllers of the selected series; choosing another series selects its
// first model.
class ModelSelection : public QObject {
    Q_OBJECT
public:
    ModelSelection(const CDevLib& lib, QComboBox* series, QComboBox* model,
                   QObject* parent = nullptr);

    // Selects the series and the model of a catalogue entry; an index that
    // is not a controller selects the first series and its first model.
    void Select(int catalogueIndex);
    // The catalogue index of the model selected; -1 when none is.
    int SelectedIndex() const;
    void SetEnabled(bool enabled);

signals:
    void Changed(int catalogueIndex);

private:
    void FillModels(int modelRow);

    const CDevLib& lib_;
    QComboBox* series_;
    QComboBox* model_;
};
