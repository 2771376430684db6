#pragma once

#include <functional>
#include <map>

#include <QString>

#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/solucoes_cartao.h"
#include "shared/routines/ui/padrao_cfe.h"

class QFrame;
class QLabel;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::pos {

// "Pagamento com cartão": the cashier picks the card solution that finishes the sale among those the
// station has (Configurar_Solucoes). Enter or a click on an option closes with Accepted and fills
// sTipoTransacao and sTipoTEF; Esc, the close label or btnSair close with Rejected and leave them empty.
class TFormPagamentoCartao : public TFormPadraoCFe
{
public:
    explicit TFormPagamentoCartao(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString FsArqIni;                           // FECHAMENTO/TIPOCARTAO, the TEF folders (section TEF)
    const TListaConfigDaxo *FqryDaxo = nullptr; // the till's Daxo terminals; may be null
    bool bFuncoesAdm = false;
    bool FExistePromoBin = false;
    bool bZoopConfigurado = false;
    TTEF_POS TEF_POS = TTEF_POS::tPOS_Mostrar;
    TTEF_Zoop TEF_Zoop = TTEF_Zoop::tzoop_Mostrar;
    // Starts the SiTef client (by default through the TEF wrapper); what it raises is ignored.
    std::function<void()> InicializaSiTef;

    // Results.
    QString sTipoTransacao, sTipoTEF;
    int iTop = 37;

    // Places the options for the current settings.
    void Configurar_Solucoes();
    QFrame *Painel(TSolucaoCartao solucao) const;
    QFrame *shSelecao = nullptr;
    QLabel *lbSelecione = nullptr;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void Escolhe(TSolucaoCartao solucao);
    void pnClienteSitefEnter(QFrame *painel);
    void AjustaAltura();

    platform::db::Connection &m_conexao;
    std::map<TSolucaoCartao, QFrame *> m_paineis;
    TGerenciadoresAtivos m_gerenciadores;
    TSolucoesOferecidas m_oferecidas;
};

} // namespace tavil::shared::pos
