#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QList>
#include <QVariantList>

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "backoffice/registrations/taxdata/imendes_sanitation.h"
#include "backoffice/registrations/taxdata/mass_change.h"
#include "backoffice/registrations/taxdata/tax_import.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The windows of the product tax data tools: the tax-rule service's functions window with its selection,
// chooser, registration and options dialogs, the mass change, the tax import with its guidance, and the
// IBPT rates update. Long runs go off the interface thread on connections of their own, under the wait
// popup, and the window keeps painting.
namespace tavil::backoffice {

// Runs `trabalho` on a thread of its own while the caller's window keeps handling its events; the wait
// popup of the tax routines is shown on the interface thread meanwhile.
void ExecutaForaDaInterface(const std::function<void()> &trabalho);

// "Selecione o produto correspondente": the candidates of a description search; the code chosen in
// iCodSelecionado (0: none).
class TFormIMendesPesquisa : public QDialog
{
    Q_OBJECT
public:
    TFormIMendesPesquisa(const std::vector<TProdutoIMendes> &candidatos, QWidget *parent = nullptr);
    qint64 iCodSelecionado = 0;
    QTableWidget *DBGrid1;
    QPushButton *btnOk;
    void Escolhe();
};

// "Saneamento da Base": the selection of a sanitation in sFiltroSaneamento (empty: none).
class TFormIMendesSaneamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFormIMendesSaneamento(QWidget *parent = nullptr);
    QString sFiltroSaneamento;
    QCheckBox *chbxTodos, *chbxNaoConsultado, *chbxAlterado, *chbxPendente;
    QPushButton *btnOk;
    void btnOkClick();

private:
    void atualiza();
};

// "Avançado": batch size, wait time and the four options of how answers are applied.
class TFormAvancadoIMendes : public QDialog
{
    Q_OBJECT
public:
    TFormAvancadoIMendes(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QSpinBox *SpinEditQtd, *SpinEditEspera;
    QCheckBox *chbxConsultarIPI, *chbxTaxasIguais, *chbxManterCST, *chbxBCReduzida;
    QPushButton *btnOk, *btnRelatorio;
    void btnOkClick();
    // "Gerar Relatório": the products by their state at the service (TformRelIMendes), modal.
    void btnRelatorioClick();

private:
    platform::db::Connection &m_conexao;
};

// "Cadastro": the store's registration as a client of the service, with or without its reseller.
class TFormCadastroIMendes : public QDialog
{
    Q_OBJECT
public:
    TFormCadastroIMendes(platform::db::Connection &conexao, QWidget *parent = nullptr,
                         bool consultaStatus = true);
    QLineEdit *edtCNPJ, *edtNome, *edtFone, *edtEmail;
    QCheckBox *chbxDireto;
    QPushButton *btnCadastrarCliente, *btnCancelar;
    // The registration text of the issuer and the dialog (members in the service's order).
    QByteArray TextoCadastro();
    bool btnCadastrarClienteClick();

private:
    platform::db::Connection &m_conexao;
};

// "Cadastro Inteligente": the service's functions.
class TFormFuncoesIMendes : public QDialog
{
    Q_OBJECT
public:
    TFormFuncoesIMendes(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QWidget *pnlCliente, *pnlHomolog;
    QSpinBox *SpinEditConsultas;
    QCheckBox *chbxUsar;
    QPushButton *btnCadastrarCliente, *btnSimulador, *btnSaneamento, *btnSincronizar, *btnLog, *btnAvancado;
    // The store is an active client of the service (parameter IMENDES "S").
    bool usuarioIMendes() const;
    // The products of a sanitation of origin "XML" (the purchase's XML import names them).
    TItensIMendes sItens;
    // Runs a sanitation of the selection (off the interface thread) and stores IMENDES_SINCRONIZAR.
    Q_INVOKABLE void Saneamento(const QString &selecao);
    Q_INVOKABLE void SincronizarPendentes();
    void btnSimuladorClick(const QString &arquivo = QString());

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    platform::db::Connection &m_conexao;
};

// "Alteração de cadastros": the mass change over the browse window's products.
class TFCad_alteracao_em_massa : public QDialog
{
    Q_OBJECT
    // Set by the products browse when opened through the form registry: its listed products in its order
    // (reloads the list) and its active filters (the top status line).
    Q_PROPERTY(QVariantList identificadores WRITE setIdentificadores READ identificadores)
    Q_PROPERTY(QString filtrosRelatorio WRITE setFiltrosRelatorio READ filtrosRelatorio)
public:
    TFCad_alteracao_em_massa(platform::db::Connection &conexao, const QList<int> &identificadores,
                             const QString &filtros, QWidget *parent = nullptr);
    TAlteracaoEmMassa dados;
    QComboBox *cbCampo;
    QLineEdit *edConteudo;
    QComboBox *cbLista, *cbConsulta;
    QLabel *lbFiltros, *lbConteudo, *lbInformacao, *lbStatus;
    QPushButton *btnAplicar, *btnSelecionarTodos, *btnGravar;
    QVariantList identificadores() const;
    void setIdentificadores(const QVariantList &lista);
    QString filtrosRelatorio() const;
    void setFiltrosRelatorio(const QString &filtros);
    QTableWidget *DBGrid1;
    void PreparaCampoAlterar();
    void btnAplicarClick();
    void btnGravarClick();
    void CarregaGrade();

private:
    std::vector<TEscolhaMassa> m_consulta;
};

// "Importar tributação dos produtos".
class TfrmImportaTributacaoProdutos : public QDialog
{
    Q_OBJECT
public:
    TfrmImportaTributacaoProdutos(platform::db::Connection &conexao, QWidget *parent = nullptr);
    TImportaTributacao importacao;
    QLineEdit *edtArquivo;
    QPushButton *btnCarregar, *btnAplicar, *btnSair;
    QLabel *lbStatus, *lbClique;
    QTableWidget *DBGrid1;
    void Carrega(const QString &arquivo);
    void btnAplicarClick();

private:
    void mostraStatus();
    void preencheGrade();
};

// "Orientação para importação de tributação dos produtos".
class TfrmImportaTributacaoProdutosOrientacao : public QDialog
{
    Q_OBJECT
public:
    TfrmImportaTributacaoProdutosOrientacao(platform::db::Connection &conexao, QWidget *parent = nullptr);
};

// "Atualizar alíquotas IBPT".
class TFormAtualizarAliquotasIBPT : public QDialog
{
    Q_OBJECT
public:
    TFormAtualizarAliquotasIBPT(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QLabel *lbVersao;
    QPushButton *btnAtualizar;
    void btnAtualizarClick();

private:
    platform::db::Connection &m_conexao;
};

// Installs the windows above in the form registry (TFormFuncoesIMendes, TfrmImportaTributacaoProdutos,
// TFormAtualizarAliquotasIBPT, TFCad_alteracao_em_massa) and the NCM/NBS check report
// (TformRelConfereNCMIBPT) on the main connection.
void InstalaFerramentasTributarias();

} // namespace tavil::backoffice
