/*
 * Keeps a series combo and a model combo in step with the controller catalogue. The item data
 * carries the link: a series row holds its kind, a model row two 16-bit codes packed in one
 * number, and SelectedIndex turns the three back into a catalogue index. Whatever changes the
 * series must call FillModels afterwards, or the model list would belong to the old series.
 */
#include "app/ModelSelection.h"

#include <QComboBox>

#include "model/CDevLib.h"
#include "model/ui/DevLibWidgets.h"

ModelSelection::ModelSelection(const CDevLib& lib, QComboBox* series, QComboBox* model,
                               QObject* parent)
    : QObject(parent), lib_(lib), series_(series), model_(model) {
    ShowComboContent(*series_, lib_.FillKindCombo());
    series_->setCurrentIndex(series_->count() > 0 ? 0 : -1);
    FillModels(0);
    // QComboBox emits activated for the user's choices and not for setCurrentIndex, so Select
    // moves both combos without emitting Changed.
    connect(series_, &QComboBox::activated, this, [this] {
        FillModels(0);
        emit Changed(SelectedIndex());
    });
    connect(model_, &QComboBox::activated, this, [this] { emit Changed(SelectedIndex()); });
}

void ModelSelection::FillModels(int modelRow) {
    const QVariant kind = series_->currentData();
    if (!kind.isValid()) {
        model_->clear();
        return;
    }
    ShowComboContent(*model_, lib_.FillCombo(quint8(kind.toUInt())));
    // A row past the end becomes the last one; with an empty list that is -1, no selection.
    model_->setCurrentIndex(model_->count() > modelRow ? modelRow : model_->count() - 1);
}

void ModelSelection::Select(int catalogueIndex) {
    if (catalogueIndex < 0 || catalogueIndex >= lib_.Count() ||
        lib_.At(catalogueIndex).flags == 0) {
        series_->setCurrentIndex(series_->count() > 0 ? 0 : -1);
        FillModels(0);
        return;
    }
    const DevTypeInfo& entry = lib_.At(catalogueIndex);
    const int seriesRow = series_->findData(uint(entry.kind));
    series_->setCurrentIndex(seriesRow);
    FillModels(0);
    // Same packing as SelectedIndex undoes: codes 0x0012 and 0x0034 give 0x00120034. If no row
    // matches, the first model stays selected.
    const int modelRow = model_->findData(uint(entry.code1) << 16 | entry.code2);
    if (modelRow >= 0) model_->setCurrentIndex(modelRow);
}

int ModelSelection::SelectedIndex() const {
    const QVariant kind = series_->currentData();
    const QVariant codes = model_->currentData();
    if (!kind.isValid() || !codes.isValid()) return -1;
    const quint32 value = codes.toUInt();
    return lib_.FindIndex(quint8(kind.toUInt()), quint16(value >> 16), quint16(value & 0xFFFF));
}

void ModelSelection::SetEnabled(bool enabled) {
    series_->setEnabled(enabled);
    model_->setEnabled(enabled);
}
