#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QDialog>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

// The SMS windows of the customers' and receivables' browse windows. Each queues rows and starts the
// queue's sending thread; none sends a message itself.
namespace tavil::backoffice {

// "SMS": a subject and a text for every customer of the list (the browse's filtered customers, in order).
class TFormCadSMS : public QDialog
{
public:
    TFormCadSMS(platform::db::Connection &conexao, std::vector<int> clientes, QWidget *parent = nullptr);

    QLineEdit *edtAssunto = nullptr;
    QPlainTextEdit *mmoConteudo = nullptr;
    QLabel *lblCaracteres = nullptr;
    QLabel *lblAguarde = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The credit activation ("Ativar créditos ?" answered Yes), after which the balance is asked again; none
    // is installed: the user is told it is not available and nothing is asked.
    std::function<void()> AtivaCreditos;

    void AtualizaContador();
    void btnOKClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    std::vector<int> m_clientes;
    bool m_enterNoConteudo = false;
};

// One receivable of the browse's filtered list.
struct TContaSMS
{
    int idCtaRec = 0;
    int idCliente = 0;
    QString documento;
    platform::Currency valor;
    platform::Currency recebido;
    QDate vencimento;
};

// "Envio de SMS": the reminders of the unpaid receivables whose customer has a mobile.
class TFormEnviaSMS : public QDialog
{
public:
    TFormEnviaSMS(platform::db::Connection &conexao, std::vector<TContaSMS> contas,
                  QWidget *parent = nullptr);

    QLabel *lblMensagem = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnAvancar = nullptr;
    QPushButton *btnCancelar = nullptr;

    std::function<void()> AtivaCreditos;
    // Today (tests set it).
    QDate hoje = QDate::currentDate();

    void btnAvancarClick();
    const std::vector<int> &Selecionados() const { return m_ids; }

private:
    void avanca();
    void envia();

    platform::db::Connection &m_conexao;
    std::vector<TContaSMS> m_contas;
    std::vector<int> m_ids;
    int m_passo = 0;
};

// "Histórico de envio de SMS": the queue and its history, its deletion and the manual start.
class TFSMS_Historico : public QDialog
{
public:
    TFSMS_Historico(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QRadioButton *rgFiltro[4] = {nullptr, nullptr, nullptr, nullptr};
    QDateEdit *dtpDe = nullptr;
    QDateEdit *dtpAte = nullptr;
    QLabel *lblDe = nullptr;
    QLabel *lblAte = nullptr;
    platform::dataset::ClientDataSet cdsSMS;
    platform::ui::DBGrid *grdSMS = nullptr;
    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnEnviar = nullptr;
    QPushButton *btnFechar = nullptr;

    int Filtro() const;
    void Carrega();
    void btnExcluirClick();
    void btnEnviarClick();

private:
    platform::db::Connection &m_conexao;
    QButtonGroup *m_grupo = nullptr;
    platform::dataset::DataSource *m_fonte = nullptr;
};

// The history window in the form registry ("TFSMS_Historico") and the browse actions of "Enviar SMS para:"
// -> "Todos os Filtrados" of the customers and the receivables, which open the other two with the browse's
// filtered list, and the customers browse's SMS balance ("Consulta Saldo SMS").
void InstalaJanelasSMS();

} // namespace tavil::backoffice
