#pragma once

#include <QDialog>

#include "backoffice/finance/receivables/agrupamento_contas.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// "Agrupamento de Contas a Receber": gathers open receivables of one customer into one group. The rules live
// in agrupamento_contas.h; this window binds to them. Opened with the group's key (0 for a new one); "OK"
// saves everything in one transaction and closes with an OK result, "Cancelar" leaves the database as it was
// (items taken out with "Remover" go only with the save).
namespace tavil::backoffice {

class TCaixaPesquisaConta;

class TFContaReceberGrupoCad : public QDialog
{
    Q_OBJECT
public:
    TFContaReceberGrupoCad(int idAgrupamento, int idFuncionario, platform::db::Connection *conexao = nullptr,
                           QWidget *parent = nullptr);

    const contas::TAgrupamento &grupo() const { return m_grupo; }
    bool bReceberComJuros = false;

    TCaixaPesquisaConta *caixaCliente;
    QLineEdit *EditDocumento, *EditHistorico, *EditValor, *EditEmissao, *EditVencimento;
    QComboBox *ComboPortador;
    QLabel *LabelPortador;
    QTableWidget *GridAbertas, *GridSelecionadas;
    QPushButton *BitBtnSelecionar, *BitBtnRemover, *BitBtnOK, *BitBtnCancelar;

    void ClienteEscolhido();
    void SelecionarClick();
    void RemoverClick();
    void OKClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void mostraAbertas();
    void mostraSelecionadas();
    void recalculaValor();
    void aplicaTravaPortador();
    void habilitaBotoes();
    void focaCampo(const QString &campo);

    platform::db::Connection &m_conexao;
    contas::TAgrupamento m_grupo;
    std::vector<contas::TContaAgrupada> m_abertas;
};

// Installs the dialog in the form registry ("TFContaReceberGrupoCad", a new group).
void InstalaFormularioAgrupamento();

} // namespace tavil::backoffice
