#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>

#include "backoffice/finance/receivables/aviso_cobranca.h"
#include "backoffice/finance/receivables/messenger_receber.h"
#include "shared/routines/messaging/message_templates.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace tavil::platform::db {
class Connection;
}

// The receivables' WhatsApp windows: the collection notice sent as a link, and the send list queued for the
// messenger service.
namespace tavil::backoffice {

// "Aviso de Cobrança": one message about one receivable (`idCtarec` 1 or more) or all of a customer's open
// receivables, from the WhatsApp template of that kind; "Enviar" hands it to TWhatsApp. Writes nothing.
class TfmCobrancaAvisoWhats : public QDialog
{
public:
    TfmCobrancaAvisoWhats(QWidget *owner, int idCliente, int idCtarec, platform::db::Connection &conexao,
                          const QDateTime &agora = QDateTime::currentDateTime());
    platform::db::Connection &FConnection;
    QPlainTextEdit *memMsg = nullptr;
    QGroupBox *grpEnviarPara = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edtFone = nullptr;
    QPushButton *btnEnviar = nullptr;
    contas::TDadosAvisoCobranca dados;

    void btnEnviarClick();
};

// The base of the messenger send lists: a template, a sender number, the records and "Gerar", which writes
// one "PENDENTE" row per message in one transaction.
class TFPadraoMessenger : public QDialog
{
public:
    TFPadraoMessenger(platform::db::Connection &conexao, QWidget *parent = nullptr);
    void cdsRegistros(const QList<contas::TRegistroMessenger> &registros) { FcdsRegistros = registros; }
    void idFuncionario(int id) { FidFuncionario = id; }
    void modulo(int m) { Fmodulo = m; }

    QComboBox *dblModelos = nullptr;
    QPushButton *btnAlterarModelo = nullptr;
    QLineEdit *edtNumeroOrigem = nullptr;
    QTextEdit *memCabecalho = nullptr;
    QTextEdit *memCorpo = nullptr;
    QTextEdit *memRodape = nullptr;
    QTableWidget *grdRegistros = nullptr;
    QLabel *lblQtdRegistros = nullptr;
    QPushButton *btnGerar = nullptr;

    void btnAlterarModeloClick();
    void btnGerarClick();
    void CarregaModelos(int manterId = 0);
    const shared::TModeloWhatsApp *ModeloSelecionado() const;

protected:
    void showEvent(QShowEvent *e) override;
    virtual void PreparaRegistros() {}
    virtual void CopiaRegistros() {}
    virtual bool GeraMensagens() { return false; }
    virtual int QuantidadeMensagens() const { return 0; }
    // The rows whose mobile is not valid ("<code> - <name>"); none in the base.
    virtual QStringList SemCelular() const { return {}; }

    platform::db::Connection &m_conexao;
    int Fmodulo = 10;
    int FidFuncionario = 0;
    QList<contas::TRegistroMessenger> FcdsRegistros;
    QList<shared::TModeloWhatsApp> m_modelos;
    QWidget *m_extras = nullptr; // where descendants put their own controls

private:
    void mostraModelo();
    bool m_mostrado = false;
};

// "Gerar lista de envio para WhatsApp" of receivables.
class TFMessengerReceber : public TFPadraoMessenger
{
public:
    TFMessengerReceber(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QCheckBox *cbxAgrupaRegistros = nullptr;
    int quantidadeMensagens = 0;
    contas::TValorAtualizado ValorAtualizado; // ValorAtualizadoComJuros by default

protected:
    void PreparaRegistros() override;
    void CopiaRegistros() override;
    bool GeraMensagens() override;
    int QuantidadeMensagens() const override { return quantidadeMensagens; }
    QStringList SemCelular() const override;

private:
    QList<contas::TRegistroMessenger> m_exibidos;
};

// The receivables browse's actions "Enviar aviso de vencimento de contas por WhatsApp"
// ("EnviarAvisoWhatsAppClick") and "Gerar lista de envio para WhatsApp" ("GerarListaEnvioWhatsAppClick").
void InstalaJanelasMessenger();

} // namespace tavil::backoffice
