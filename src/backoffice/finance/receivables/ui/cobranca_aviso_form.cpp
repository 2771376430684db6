#include "backoffice/finance/receivables/ui/cobranca_aviso_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/boleto/billing/ui/boleto_cobranca_form.h"
#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/ui/rich_edit_formatado.h"

namespace tavil::backoffice {

namespace {

template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

const QColor SemEmail(238, 17, 72);

// The boleto PDFs of one receivable through the boleto window, made and freed for the call.
QStringList pdfsBoleto(platform::db::Connection &conexao, const cobranca::TContaAviso &c)
{
    platform::dataset::ClientDataSet linha;
    linha.addField(QStringLiteral("ID_CTAREC"), platform::FieldType::ftInteger);
    linha.addField(QStringLiteral("ID_CLIENTE"), platform::FieldType::ftInteger);
    linha.addField(QStringLiteral("DOCUMENTO"), platform::FieldType::ftString, 60);
    linha.addField(QStringLiteral("DT_VENCTO"), platform::FieldType::ftDate);
    linha.createDataSet();
    linha.append();
    linha.fieldByName(QStringLiteral("ID_CTAREC")).setValue(c.idCtarec);
    linha.fieldByName(QStringLiteral("ID_CLIENTE")).setValue(c.idCliente);
    linha.fieldByName(QStringLiteral("DOCUMENTO")).setValue(c.documento);
    linha.fieldByName(QStringLiteral("DT_VENCTO")).setValue(c.vencimento);
    linha.post();
    linha.first();
    TFormBoletoDeCobranca boleto(nullptr, &conexao);
    return boleto.GerarPDFBoleto(linha);
}

} // namespace

TFormCobranca_aviso::TFormCobranca_aviso(QWidget *parent, platform::db::Connection &conexao,
                                         const QList<cobranca::TContaAviso> &contas)
    : QDialog(parent), m_conexao(conexao), m_contas(cobranca::OrdenaContasAviso(contas))
{
    setObjectName(QStringLiteral("FormCobranca_aviso"));
    setWindowTitle(QStringLiteral("E-mail de aviso de cobrança"));
    resize(1000, 700);
    GerarPDFBoleto = [&conexao](const cobranca::TContaAviso &c) { return pdfsBoleto(conexao, c); };
    ValorAtualizado = [&conexao](const cobranca::TContaAviso &c) {
        return shared::ValorAtualizadoComJuros(c.idCliente, platform::TDateTime::fromDate(c.vencimento),
                                               c.valor, &conexao);
    };
    auto *v = new QVBoxLayout(this);
    grdContas = nomeado(new QTableWidget(0, 5, this), "grdContas");
    grdContas->setHorizontalHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Vencimento"),
                                          QStringLiteral("Valor"), QStringLiteral("Histórico da Conta"),
                                          QStringLiteral("Carteira")});
    grdContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    platform::ui::FitColumnsToContents(grdContas);
    grdContas->setTabKeyNavigation(false); // Tab goes on to the next control
    grdContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContas->verticalHeader()->hide();
    grdContas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    v->addWidget(grdContas, 1);
    lblLegenda = nomeado(new QLabel(QStringLiteral("Legenda: Email não cadastrado"), this), "lblLegenda");
    QPalette p = lblLegenda->palette();
    p.setColor(QPalette::WindowText, SemEmail);
    lblLegenda->setPalette(p);
    lblLegenda->hide();
    v->addWidget(lblLegenda);
    auto *f = new QFormLayout;
    edtAssunto = nomeado(new QLineEdit(QStringLiteral("Aviso de vencimento"), this), "edtAssunto");
    f->addRow(QStringLiteral("Assunto no e-mail"), edtAssunto);
    frTexto = new shared::TfrRichEditFormatado(this);
    frTexto->setObjectName(QStringLiteral("frTexto"));
    frTexto->setMinimumHeight(150);
    f->addRow(QStringLiteral("Texto inicial no corpo do e-mail"), frTexto);
    memRodape = nomeado(new QPlainTextEdit(this), "memRodape");
    memRodape->setFixedHeight(90);
    memRodape->setTabChangesFocus(true);
    f->addRow(QStringLiteral("Texto final no corpo do e-mail"), memRodape);
    v->addLayout(f);
    auto *h = new QHBoxLayout;
    h->addStretch();
    btnGravar = nomeado(new QPushButton(QStringLiteral("Gravar"), this), "btnGravar");
    btnGravar->setToolTip(QStringLiteral("Salvar configuração"));
    btnEnviarEmails = nomeado(new QPushButton(QStringLiteral("Enviar E-mails"), this), "btnEnviarEmails");
    btnEnviarEmails->setToolTip(QStringLiteral("Enviar e-mails para os clientes selecionados"));
    h->addWidget(btnGravar);
    h->addWidget(btnEnviarEmails);
    v->addLayout(h);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnEnviarEmails, &QPushButton::clicked, this, [this] { btnEnviarEmailsClick(); });

    bool semEmail = false;
    grdContas->setRowCount(int(m_contas.size()));
    for (int i = 0; i < m_contas.size(); ++i) {
        const cobranca::TContaAviso &c = m_contas.at(i);
        const QStringList valores{c.nome, c.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                  platform::FormatFloat(QStringLiteral(",0.00"), c.valor), c.historico,
                                  c.portador};
        const bool falta = c.email.trimmed().isEmpty();
        semEmail = semEmail || falta;
        for (int col = 0; col < valores.size(); ++col) {
            auto *item = new QTableWidgetItem(valores.at(col));
            if (falta)
                item->setForeground(SemEmail);
            grdContas->setItem(i, col, item);
        }
    }
    lblLegenda->setVisible(semEmail);

    memRodape->setPlainText(cobranca::AssinaturaEmitente(conexao));
    const cobranca::TTextosCobranca textos = cobranca::LeTextosCobranca(conexao);
    edtAssunto->setText(textos.assunto);
    if (!textos.rodape.isEmpty()) // without a stored closing text the signature stays
        memRodape->setPlainText(textos.rodape);
    if (Qt::mightBeRichText(textos.texto))
        frTexto->dbrTexto->setHtml(textos.texto);
    else
        frTexto->dbrTexto->setPlainText(textos.texto);
}

void TFormCobranca_aviso::btnGravarClick()
{
    cobranca::GravaTextosCobranca(
        m_conexao, {frTexto->dbrTexto->toHtml(), memRodape->toPlainText(), edtAssunto->text()});
}

void TFormCobranca_aviso::btnEnviarEmailsClick()
{
    if (m_contas.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Warning);
        return;
    }
    const QList<cobranca::TEmailAviso> emails =
        cobranca::MontaEmailsAviso(m_conexao, m_contas, frTexto->dbrTexto->toPlainText(),
                                   memRodape->toPlainText(), ValorAtualizado, GerarPDFBoleto);
    bool falhou = false;
    for (const cobranca::TEmailAviso &e : emails) {
        shared::TEmailData dados{e.enderecos, {}, edtAssunto->text(), e.corpo, e.anexos};
        shared::TResultadoEnvioEmail r;
        try {
            shared::TEmail envio(m_conexao, dados, e.idCliente, {}, true);
            r = envio.envio().get();
        } catch (const std::exception &) {
            r.enviado = false;
        }
        if (!r.enviado) {
            shared::MostraMensagem(QStringLiteral("Não foi possível enviar o e-mail"),
                                   platform::MessageKind::Information);
            falhou = true;
        }
    }
    if (grdContas->rowCount() > 0)
        grdContas->setCurrentCell(0, 0);
    if (!falhou)
        shared::MostraMensagem(QStringLiteral("Envio de e-mail concluído."),
                               platform::MessageKind::Information);
}

void InstalaAvisoCobrancaEmail()
{
    RegistraManipuladorBrowse(QStringLiteral("EnviarAvisoEmailClick"), [](TFormBrowse &janela) {
        janela.LeTodosRegistros();
        platform::dataset::ClientDataSet &cds = janela.cdsModulo;
        QList<cobranca::TContaAviso> contas;
        auto texto = [&cds](const char *campo) {
            platform::dataset::Field *f = cds.findField(QLatin1String(campo));
            return f && !f->isNull() ? f->asString() : QString();
        };
        for (cds.first(); !cds.eof(); cds.next()) {
            cobranca::TContaAviso c;
            c.idCtarec = texto("ID_CTAREC").toInt();
            c.idCliente = texto("ID_CLIENTE").toInt();
            c.nome = texto("NOME");
            c.documento = texto("DOCUMENTO");
            c.historico = texto("HISTORICO");
            if (platform::dataset::Field *f = cds.findField(QStringLiteral("DT_VENCTO")); f && !f->isNull())
                c.vencimento = f->asDate();
            if (platform::dataset::Field *f = cds.findField(QStringLiteral("VLR_CTAREC")); f && !f->isNull())
                c.valor = f->asCurrency();
            c.portador = texto("DESCRICAO");
            c.email = texto("EMAIL_CONT");
            contas.append(c);
        }
        cds.first();
        TFormCobranca_aviso aviso(&janela, *shared::ConexaoPrincipal, contas);
        aviso.exec();
    });
}

} // namespace tavil::backoffice
