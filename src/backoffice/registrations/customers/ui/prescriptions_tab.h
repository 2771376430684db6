#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include <QWidget>

#include "backoffice/registrations/customers/optical_prescriptions.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QToolButton;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The "Receitas" tab of the customer form (optical stores): the customer's prescriptions, their editing,
// automatic numbering, the product pickers with the price table, totals, and the receipt "FICHA DE
// ATENDIMENTO - PEDIDO". A prescription being edited is saved with the customer in the customer's
// transaction (GravaNaTransacao), or alone by "Gravar".
namespace tavil::backoffice {

class TframeReceitas : public QWidget
{
    Q_OBJECT
public:
    TframeReceitas(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // The customer (0 while new), its own price table and its category's, name and e-mail.
    int idCliente = 0;
    int idTabCliente = 0;
    int idTabCategoria = 0;
    QString nomeCliente;
    bool bUsarTabelaPreco = false;
    // The starting number's question and the supervisor's password; replaceable.
    std::function<qint64()> perguntaNumeroInicial;
    std::function<bool()> senhaSupervisor;
    // Runs the supplier registration "Cadastrar médico" opens (empty: exec()).
    std::function<int(QDialog &)> executaDialogo;

    QTableWidget *grdReceitas;
    QPushButton *btnInserir, *btnEditar, *btnExcluir, *btnGravar, *btnGerarNumero, *btnImprimir, *btnEmail;
    QLineEdit *edtNumReceita, *edtDtReceita, *edtVencimento, *edtPrevEntrega, *edtEntrega, *edtReagendamento,
        *edtInclusao, *edtDesconto;
    std::map<QString, QLineEdit *> edtOlhos;
    struct Seletor
    {
        QLineEdit *texto = nullptr;
        QListWidget *lista = nullptr;
        QLineEdit *valor = nullptr;
        QToolButton *pesquisa = nullptr; // drops the search-mode menu down
        std::vector<TProdutoReceita> resultados;
    };
    std::array<Seletor, 3> seletores; // first lens, second lens, frame
    QComboBox *dblMedico, *dblVendedor, *dblParcela, *dblSituacao, *dblTabelaPreco;
    QPlainTextEdit *mmObs;
    QLabel *lblSubtotal, *lblTotal;
    QPushButton *btnCadastrarMedico;

    // Shows the tab: lists, buttons, the search mode, the customer's prescriptions.
    void MostraAba();
    bool Editando() const { return m_estado != Estado::Navegando; }
    const TReceitaOtica &Atual() const { return m_atual; }
    const std::vector<TReceitaOtica> &Receitas() const { return m_receitas; }
    int modoPesquisa = 1;
    // The search-mode menu of the product pickers: "Campo inteiro" (0), "Começando com" (1), "Contendo" (2),
    // exactly one ticked.
    QMenu *menuPesquisa = nullptr;
    std::array<QAction *, 3> mniModoPesquisa{};
    void DefineModoPesquisa(int modo);
    void CriaMenuPesquisa();

    void btnInserirClick();
    void btnEditarClick();
    void btnExcluirClick();
    void btnGerarNumeroClick();
    void btnImprimirClick();
    // The receipt as a PDF mailed to the customer's contact e-mail through TEmail.
    void btnEmailClick();
    // "Cadastrar médico": the supplier registration as a doctor (line of business 41); after OK the
    // doctors' list is read again with the chosen doctor kept.
    void btnCadastrarMedicoClick();
    bool GravaReceita(bool mostraMensagem);
    // The checks of a prescription saved with its customer (shown, focused); false stops the customer's save.
    bool ChecaParaGravarComCliente();
    // Writes the prescription being edited in the customer's transaction.
    void GravaNaTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                          int idCliente);
    // After the customer's save: back to browsing and the list read again.
    void AposGravarCliente();
    void AtualizaTotaisReceita();
    void CancelaEdicao();
    // Enter in a picker (0, 1, 2); `aplicaTabela` false for a single click.
    void ProcuraProduto(int seletor);
    void EscolheProduto(int seletor, int linha, bool aplicaTabela);
    void DescontoExit();
    void TabelaPrecoExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void avancaDoSeletor(int i);
    enum class Estado { Navegando, Inserindo, Editando, Situacao };
    void paraTela();
    void daTela();
    void mostraLinha(int linha);
    void recarrega(int idSelecionar = 0);
    void ajustaEstado();
    void preencheTabelas();
    platform::db::Connection &m_conexao;
    std::vector<TReceitaOtica> m_receitas;
    TReceitaOtica m_atual;
    Estado m_estado = Estado::Navegando;
    int m_tabelaAntes = 0;
};

// The receipt "FICHA DE ATENDIMENTO - PEDIDO" of a prescription as a PDF at `caminho` (the A4 form, or the
// 72 mm roll with `bobina`); false when there is no such prescription.
bool GeraComprovanteReceitaPDF(platform::db::Connection &conexao, int idOticaReceita, bool bobina,
                               const QString &caminho);
// The A4 receipt in the preview window, owned by `dono`; false when there is no such prescription.
bool MostraComprovanteReceita(platform::db::Connection &conexao, int idOticaReceita, QWidget *dono);
// The roll receipt printed without a dialog on the station's printer (the CUPS queue named `impressora`),
// with the left margin in millimetres; false when there is no such prescription. Raises
// platform::report::ReportError when the queue is not known or the printing fails.
bool ImprimeComprovanteReceitaBobina(platform::db::Connection &conexao, int idOticaReceita,
                                     const QString &impressora, int margemEsquerda);

} // namespace tavil::backoffice
