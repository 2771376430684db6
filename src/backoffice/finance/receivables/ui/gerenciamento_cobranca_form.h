#pragma once

#include <QDate>
#include <QDialog>

#include "backoffice/finance/receivables/cobranca_contatos.h"
#include "backoffice/finance/receivables/gerenciamento_cobranca.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The collection desk: the unpaid receivables of a stage's band of days with their last contact, the
// contacts of the current receivable, and the ways to record, cancel and print them.
namespace tavil::backoffice {

// "Gerenciamento de Cobranças".
class TfmGerenciamentoCobranca : public QDialog
{
public:
    // `hoje`: the day the bands count from (invalid: the database server's date).
    TfmGerenciamentoCobranca(QWidget *owner, int idFuncionario, platform::db::Connection &conexao,
                             const QDate &hoje = {});

    int FID_Funcionario = 0;

    QComboBox *cbxTipoContato;
    QPushButton *btnTiposContato; // "..."
    QDateEdit *dtpPeriodo, *dtpAte;
    QLineEdit *edtPesquisa; // "Nome/CNPJ/CPF"
    QPushButton *btnFiltrar;
    QComboBox *cbxFiltro; // Pendentes, Realizados, Todos
    QTableWidget *grdContas;
    QMenu *popContas;
    QAction *mniRegistrarContato, *mniRegistrarComentario, *mniHistoricoCliente, *mniRelHistoricoCliente,
        *mniMostrarContatos;
    QMenu *mnuInformacoesCliente;
    QAction *mniInfoRelHistorico, *mniInfoHistoricoCliente;
    QGroupBox *grpContatos; // "Contatos realizados"
    QComboBox *cbxStatus;   // Ativos, Cancelados, Todos
    QWidget *pnlListaContatos;
    QPushButton *btnCancelarUltimo, *btnImprimir;

    // The receivables shown (after "Filtro" and the order) and the contacts of the current one.
    const QList<cobranca::TContaCobranca> &contasExibidas() const { return m_exibidas; }
    const QList<cobranca::TContato> &contatos() const { return m_contatos; }
    QString SQLContatosAtual() const;
    int idContaAtual() const;

    void cbxTipoContatoChange();
    void btnFiltrarClick();
    void CarregaContatos();
    void RegistraContato(bool comentario);
    void btnCancelarUltimoClick();
    void btnImprimirClick();
    void btnTiposContatoClick();
    void HistoricoClienteClick();
    void RelHistoricoClienteClick();
    // Enables the grid popup's entries for the current receivable (before it opens).
    void atualizaPopup();

private:
    void carregaTipos();
    void aplicaFiltro();
    void preencheGrade();
    void ordena(int coluna);
    const cobranca::TTipoContato *tipoAtual() const;
    platform::db::Connection &m_conexao;
    QDate m_hoje;
    QList<cobranca::TTipoContato> m_tipos;
    QList<cobranca::TContaCobranca> m_contas, m_exibidas;
    QList<cobranca::TContato> m_contatos;
    QVBoxLayout *m_layoutContatos = nullptr;
    int m_colunaOrdem = -1;
    bool m_descendente = false;
};

// "Relatório de Gerencimento de Cobranças": a receivable's contacts as the desk's statement lists them.
class TfmRelGerenciamentoCobranca : public shared::TformRelPadraoFast
{
public:
    TfmRelGerenciamentoCobranca(QWidget *owner, const QString &aSQLContatos, int idCtarec,
                                platform::db::Connection *conexao = nullptr);
    void CarregaConsultas() override;

private:
    QString m_sqlContatos;
    int m_idCtarec = 0;
};

// Installs the receivables browse's "Gerenciamento de Cobranças" (GerenciamentoCobrancaClick).
void InstalaGerenciamentoCobranca();

} // namespace tavil::backoffice
