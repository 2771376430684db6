#pragma once

#include <QDialog>

class QLabel;

// The viewer of the stored receipt ("<NSU>.kv" in the TEF folder) of a transaction that is being cancelled,
// shown (not modally) while the cancellation runs.
namespace tavil::shared::tef {

class TfrmTEFComprovante : public QDialog
{
    Q_OBJECT
public:
    TfrmTEFComprovante(QWidget *owner, const QString &nsu);
    // The text shown for an NSU: the stored receipt, or the "not found" text.
    static QString TextoComprovante(const QString &nsu);

    QString sNSUTEF;
    QLabel *lbCupom = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
};

} // namespace tavil::shared::tef
