#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "backoffice/registrations/taxdata/imendes_sanitation.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The tax-rule service's windows: the functions window with its selection, chooser, registration and
// options dialogs. Long runs go off the interface thread on connections of their own, under the wait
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
    // "Sobre o simulador." shows the simulator panel (its "x" hides it again, its address opens the
    // simulator's download); "Vídeo iMendes" and "Veja como usar no Tavil Store" open the two videos.
    QLabel *Label25, *Label27, *Label29, *Label7, *lblVideoQuenbar;
    QWidget *pnlSimulador;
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

} // namespace tavil::backoffice
