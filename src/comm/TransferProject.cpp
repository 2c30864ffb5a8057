/*
 * Joins the code of the programs, in list order, without separators.
 */
#include "comm/TransferProject.h"

QByteArray TransferProject::CodeImage() const {
    QByteArray image;
    for (const TransferProgram& program : programs)
        image += program.code;
    return image;
}
