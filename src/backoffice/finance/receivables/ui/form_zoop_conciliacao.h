#pragma once

#include <QDate>
#include <QDialog>

#include "backoffice/finance/receivables/retorno/conciliacao_zoop.h"
#include "shared/routines/bank_api/zoop_client.h"

class QDateEdit;
class QPushButton;

namespace tavil::backoffice {

// "Maquininha Pravelo": one day's paid transactions of the card-payment platform read into `leitura` (the
// store's own transfers, then the maker's app's); "Conciliar" reads both and closes, "Sair" closes.
class TfrmZoopConciliacao : public QDialog
{
    Q_OBJECT
public:
    TfrmZoopConciliacao(shared::ConfiguracaoZoop configuracao, retorno::TOpcoesLeituraZoop opcoes,
                        const QDate &hoje, QWidget *parent = nullptr);

    QDateEdit *dtpInicial;
    QPushButton *btnConciliar;
    QPushButton *btnSair;

    // cdsTransferencias with cComissoes, cTotalPravelo and iTotalResgistros.
    retorno::TLeituraZoop leitura;

    void btnConciliarClick();
    void btnPraveloClick();

private:
    shared::ConfiguracaoZoop m_configuracao;
    retorno::TOpcoesLeituraZoop m_opcoes;
};

} // namespace tavil::backoffice
