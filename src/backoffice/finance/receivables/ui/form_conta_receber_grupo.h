#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "backoffice/finance/receivables/lista_agrupamentos.h"

class QDialog;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tavil::platform::db {
class Connection;
}

// "Cadastro de Agrupamento de Contas": the grouped receivables, newest first, filtered as typed by document and
// customer (a short pause after the last key, then one search with both texts), and where groups are
// included, changed and deleted and their boleto resent or withdrawn. The rules live in lista_agrupamentos.h.
namespace tavil::backoffice {

class TBoletoWS;

class TFContaReceberGrupo : public QDialog
{
    Q_OBJECT
public:
    explicit TFContaReceberGrupo(int idFuncionario, platform::db::Connection *conexao = nullptr,
                                 QWidget *parent = nullptr);

    // Opens the grouping dialog for the key (0: a new group); the dialog by default.
    std::function<void(int idAgrupamento)> abreAgrupamento;
    // Shows the composed group boleto's form (modal by default); sets up the bank registration (tests).
    std::function<void(QDialog &formBoleto)> mostraFormBoleto;
    std::function<void(TBoletoWS &)> configuraWS;

    QLineEdit *EditDocumento, *EditCliente;
    QPushButton *BitBtnPesquisar, *BitBtnIncluir, *BitBtnAlterar, *BitBtnExcluir, *BitBtnEmitirBoleto,
        *BitBtnReenviarBoleto, *BitBtnNaoEnviarBoleto, *BitBtnRecibo, *BitBtnOK, *BitBtnCancelar;
    QTableWidget *Grid;
    QMenu *MenuCarteiras; // "Emitir Boleto": one item per paper wallet
    QTimer *temporizadorPesquisa;

    const std::vector<contas::TLinhaAgrupamento> &linhas() const { return m_linhas; }

    void Pesquisa();
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void AlteraBoleto(bool reenviar);
    void EmitirBoletoClick();
    void EmiteBoletoAgrupado(int idCtaCart);
    void ReciboClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    const contas::TLinhaAgrupamento *atual() const;

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
    std::vector<contas::TLinhaAgrupamento> m_linhas;
};

// Installs the list in the form registry ("TFContaReceberGrupo") and the receivables browse's "Agrupamento de
// Contas" (AgrupamentodeContas1Click).
void InstalaFormularioListaAgrupamentos();

} // namespace tavil::backoffice
