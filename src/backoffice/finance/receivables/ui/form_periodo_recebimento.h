#pragma once

#include <optional>
#include <utility>

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

namespace tavil::backoffice {

// "Período para Recebimento": the payment dates asked of a bank, from `dtpInicio` to `dtpFim` (yesterday
// when shown; the start lowered to it when later). OK refuses dates after today and a start after the end.
class TfrmPeriodoRecebimento : public QDialog
{
    Q_OBJECT
public:
    TfrmPeriodoRecebimento(const QDate &inicio, const QDate &hoje, QWidget *parent = nullptr);

    QDateEdit *dtpInicio;
    QDateEdit *dtpFim;
    QPushButton *btnOK;

    void btnOKClick();

private:
    QDate m_hoje;
};

// Shows the prompt modally; nullopt when it is cancelled.
std::optional<std::pair<QDate, QDate>> PerguntaPeriodoRecebimento(QWidget *parent, const QDate &inicio,
                                                                  const QDate &hoje);

} // namespace tavil::backoffice
