#pragma once

class QDialog;
class QFormLayout;
class QLineEdit;

// The form of the two add dialogs: "装  置:" and "数  目:" (digits only)
// on top; AddOkCancelRow puts "确定" and "取消" below whatever follows.
QFormLayout* BuildAddDialogForm(QDialog* dialog, QLineEdit* device, QLineEdit* count);
void AddOkCancelRow(QFormLayout* form, QDialog* dialog);
