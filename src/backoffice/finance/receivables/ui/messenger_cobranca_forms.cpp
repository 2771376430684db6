/*
 * Gives receivables two WhatsApp windows: a dialog that sends one editable notice through
 * TWhatsApp, and a send list that turns many receivables into queued messages. In the send list,
 * TFPadraoMessenger owns the template, the sender number and the order of the checks, while
 * TFMessengerReceber overrides its hooks to fill the grid, name the customers without a mobile and
 * write the queue. Module, employee and records must be set between construction and exec(),
 * because the first show reads them. The last function ties both windows to the browse's actions.
 */
#include "backoffice/finance/receivables/ui/messenger_cobranca_forms.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/messenger_queue.h"
#include "shared/routines/messaging/ui/message_templates_forms.h"
#include "shared/routines/messaging/whatsapp_link.h"
#include "shared/routines/messaging/whatsapp_queue.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Names the widget and hands back the same pointer with its type kept, so creating, naming and
// storing a control fit in one expression.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

// Only an explicit Yes gives true; any other answer counts as a refusal, which is what stops
// btnGerarClick at its two questions.
bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QString(), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

} // namespace

// --- the notice

TfmCobrancaAvisoWhats::TfmCobrancaAvisoWhats(QWidget *owner, int idCliente, int idCtarec,
                                             platform::db::Connection &conexao, const QDateTime &agora)
    : QDialog(owner), FConnection(conexao)
{
    setObjectName(QStringLiteral("fmCobrancaAvisoWhats"));
    setWindowTitle(QStringLiteral("Aviso de Cobrança"));
    resize(560, 380);
    auto *v = new QVBoxLayout(this);
    memMsg = nomeado(new QPlainTextEdit(this), "memMsg");
    // Tab leaves the message box for the next control instead of typing a tab character into the
    // text.
    memMsg->setTabChangesFocus(true);
    v->addWidget(memMsg, 1);
    grpEnviarPara = nomeado(new QGroupBox(QStringLiteral("Enviar para"), this), "grpEnviarPara");
    auto *g = new QFormLayout(grpEnviarPara);
    Label1 = nomeado(new QLabel(grpEnviarPara), "Label1");
    edtFone = nomeado(new QLineEdit(grpEnviarPara), "edtFone");
    g->addRow(Label1);
    g->addRow(QStringLiteral("Fone"), edtFone);
    v->addWidget(grpEnviarPara);
    auto *h = new QHBoxLayout;
    h->addStretch();
    btnEnviar = nomeado(new QPushButton(QStringLiteral("Enviar"), this), "btnEnviar");
    h->addWidget(btnEnviar);
    v->addLayout(h);
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });

    // The data is loaded before the template is chosen, because dados.modoConta decides between
    // the one-account and the several-accounts templates. This runs in the constructor, so the
    // template choice comes before this dialog is on screen and takes `owner` as its parent.
    dados = contas::CarregaDadosAviso(conexao, idCliente, idCtarec);
    const QString modelo =
        shared::EscolheModeloWhatsApp(owner, dados.modoConta ? shared::tmwUmaConta : shared::tmwVariasContas,
                                      shared::tmsContaReceber, &conexao);
    // The text is built once, here. From now on the boxes are the working copy: the user may
    // change them, and `dados` is not updated.
    memMsg->setPlainText(contas::TextoAvisoCobranca(modelo, dados, agora));
    edtFone->setText(dados.fone);
    Label1->setText(dados.cliente);
}

// Sends what the boxes hold at the moment of the click, so a corrected phone or text replaces what
// was loaded from the receivable.
void TfmCobrancaAvisoWhats::btnEnviarClick()
{
    shared::TWhatsApp(FConnection, edtFone->text(), memMsg->toPlainText());
    accept(); // whatever the sender reported
}

// --- the send list's base

TFPadraoMessenger::TFPadraoMessenger(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    // This constructor builds only the controls. It can't fill them through PreparaRegistros or
    // CopiaRegistros, since a virtual call made here would reach the empty base versions;
    // showEvent does that later.
    setObjectName(QStringLiteral("FPadraoMessenger"));
    resize(1000, 640);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *f = new QFormLayout;
    dblModelos = nomeado(new QComboBox(this), "dblModelos");
    dblModelos->setMinimumWidth(320);
    btnAlterarModelo = nomeado(new QPushButton(QStringLiteral("..."), this), "btnAlterarModelo");
    btnAlterarModelo->setToolTip(QStringLiteral("Editar Modelos"));
    auto *modelo = new QHBoxLayout;
    modelo->addWidget(dblModelos);
    modelo->addWidget(btnAlterarModelo);
    f->addRow(QStringLiteral("Modelo:"), modelo);
    edtNumeroOrigem = nomeado(new QLineEdit(this), "edtNumeroOrigem");
    edtNumeroOrigem->setMaxLength(15);
    edtNumeroOrigem->setToolTip(QStringLiteral("Ex.: (99) 99999-9999"));
    f->addRow(QStringLiteral("Número Origem:"), edtNumeroOrigem);
    topo->addLayout(f);
    m_extras = new QWidget(this);
    // Creating the layout with m_extras as its parent installs it there, so the pointer isn't
    // kept; descendants reach it through m_extras->layout().
    new QHBoxLayout(m_extras);
    m_extras->layout()->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(m_extras);
    topo->addStretch();
    v->addLayout(topo);
    auto *textos = new QHBoxLayout;
    // Builds one caption with a read-only box below it, adds the pair as a column of `textos` and
    // returns the box. The boxes are a preview of the template, which is edited only through
    // btnAlterarModelo.
    const auto texto = [&](const QString &rotulo, const char *nome) {
        auto *col = new QVBoxLayout;
        col->addWidget(new QLabel(rotulo, this));
        auto *t = nomeado(new QTextEdit(this), nome);
        t->setReadOnly(true);
        t->setMaximumHeight(120);
        col->addWidget(t);
        textos->addLayout(col);
        return t;
    };
    memCabecalho = texto(QStringLiteral("Cabeçalho:"), "memCabecalho");
    memCorpo = texto(QStringLiteral("Corpo:"), "memCorpo");
    memRodape = texto(QStringLiteral("Rodapé:"), "memRodape");
    v->addLayout(textos);
    grdRegistros = nomeado(new QTableWidget(this), "grdRegistros");
    grdRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    platform::ui::FitColumnsToContents(grdRegistros);
    grdRegistros->setTabKeyNavigation(false); // Tab goes on to the next control
    grdRegistros->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRegistros->verticalHeader()->setVisible(false);
    grdRegistros->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdRegistros, 1);
    auto *baixo = new QHBoxLayout;
    lblQtdRegistros =
        nomeado(new QLabel(QStringLiteral("Quantidade de registros: "), this), "lblQtdRegistros");
    // Hidden until CopiaRegistros has a count to show, so a descendant that doesn't override it
    // never shows the bare caption.
    lblQtdRegistros->setVisible(false);
    baixo->addWidget(lblQtdRegistros);
    baixo->addStretch();
    btnGerar = nomeado(new QPushButton(QStringLiteral("Gerar"), this), "btnGerar");
    baixo->addWidget(btnGerar);
    v->addLayout(baixo);
    connect(dblModelos, &QComboBox::currentIndexChanged, this, [this] { mostraModelo(); });
    connect(btnAlterarModelo, &QPushButton::clicked, this, [this] { btnAlterarModeloClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

// Fills the window at its first show, when the object is fully built and the caller has used the
// setters. The template load needs Fmodulo, the sender number needs FidFuncionario, and the grid
// needs FcdsRegistros.
void TFPadraoMessenger::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can get further show events, for instance when it is restored after being
    // minimized. Without this flag each one would reset the chosen template and the typed sender
    // number.
    if (m_mostrado)
        return;
    m_mostrado = true;
    CarregaModelos();
    // The columns must exist before the rows are copied in, so these two calls keep this order.
    PreparaRegistros();
    CopiaRegistros();
    edtNumeroOrigem->setText(shared::NumeroRemetenteFuncionario(FidFuncionario, &m_conexao));
}

// Reloads the templates and selects `manterId` if it is still there, otherwise the first one. With
// sorted ids 4, 9, 7, a `manterId` of 9 gives index 1, while 0 or a deleted id gives index 0; an
// empty list gives -1.
void TFPadraoMessenger::CarregaModelos(int manterId)
{
    try {
        m_modelos =
            shared::CarregaModelosWhatsApp(m_conexao, QString::number(Fmodulo), int(shared::tmwUmaConta));
    } catch (const std::exception &) {
        m_modelos.clear(); // a failed load leaves the list empty
    }
    // Templates with equal descriptions keep the order they were loaded in. The comparison goes by
    // character code, so "Zeta" comes before "aviso".
    std::stable_sort(m_modelos.begin(), m_modelos.end(),
                     [](const shared::TModeloWhatsApp &a, const shared::TModeloWhatsApp &b) {
                         return a.descricao < b.descricao;
                     });
    // clear() and the first addItem() change the current index, which would call mostraModelo on a
    // half-filled combo. With the signals blocked, the preview has to be refreshed by hand at the
    // end.
    const QSignalBlocker bloqueio(dblModelos);
    dblModelos->clear();
    int escolhido = m_modelos.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_modelos.size(); ++i) {
        // Combo position and m_modelos position must stay equal, because ModeloSelecionado looks
        // the template up by index and not by the id stored in the item.
        dblModelos->addItem(m_modelos.at(i).descricao, m_modelos.at(i).id);
        if (manterId > 0 && m_modelos.at(i).id == manterId)
            escolhido = i;
    }
    dblModelos->setCurrentIndex(escolhido);
    mostraModelo();
}

// Returns a pointer into m_modelos, or null when nothing is selected. It is valid only until
// CarregaModelos replaces the list, so don't keep it across a reload.
const shared::TModeloWhatsApp *TFPadraoMessenger::ModeloSelecionado() const
{
    const int i = dblModelos->currentIndex();
    return i >= 0 && i < m_modelos.size() ? &m_modelos.at(i) : nullptr;
}

void TFPadraoMessenger::mostraModelo()
{
    const shared::TModeloWhatsApp *m = ModeloSelecionado();
    // Without a template the three boxes are emptied, so the text of an earlier choice can't
    // linger after a failed load.
    memCabecalho->setPlainText(m ? m->msg : QString());
    memCorpo->setPlainText(m ? m->corpo : QString());
    memRodape->setPlainText(m ? m->rodape : QString());
}

void TFPadraoMessenger::btnAlterarModeloClick()
{
    const shared::TModeloWhatsApp *atual = ModeloSelecionado();
    // Only the id is carried over the edit, since the reload below invalidates `atual`. Zero means
    // there was nothing to keep.
    const int id = atual ? atual->id : 0;
    shared::TfmGridWhatsAppTemplate lista(m_conexao, this);
    lista.exec();
    // Reloads however the editor was closed, so changed texts, new templates and deletions show up
    // at once.
    CarregaModelos(id);
}

// Checks first and writes last: template, text, sender number, sending device, customers without a
// mobile. Nothing is stored before GeraMensagens, and each early return leaves the dialog open
// with its contents, so the user can correct one thing and press the button again.
void TFPadraoMessenger::btnGerarClick()
{
    const shared::TModeloWhatsApp *m = ModeloSelecionado();
    if (!m) {
        informa(QStringLiteral("Nenhum modelo de mensagem selecionado!"));
        dblModelos->setFocus();
        return;
    }
    // One filled part is enough. A part holding only spaces counts as filled, because nothing is
    // trimmed here.
    if (m->msg.isEmpty() && m->corpo.isEmpty() && m->rodape.isEmpty()) {
        informa(QStringLiteral("Modelo selecionado não possui texto!"));
        return;
    }
    if (!shared::NumeroCelularValido(edtNumeroOrigem->text())) {
        informa(QStringLiteral(
            "Número Origem informado não é válido.\n\nInforme o DDD + Número. Ex.: (99) 99999-9999"));
        edtNumeroOrigem->setFocus();
        return;
    }
    const QString origem =
        shared::FormataNumeroWhatsApp(edtNumeroOrigem->text(), QStringLiteral("+55")).trimmed();
    // A stopped device is no refusal: the messages go into a queue, so the user may still choose
    // to add them. The question appears only when AparelhoAtivo returns false.
    if (!shared::AparelhoAtivo(m_conexao, origem) &&
        !pergunta(QStringLiteral("O número ") + origem +
                  QStringLiteral(
                      " está há mais de 10 minutos com seu serviço de envio de mensagens parado.\n\nDeseja "
                      "prosseguir inserindo as mensagens na fila de envio?")))
        return;
    // The base version returns an empty list, so a descendant that doesn't override SemCelular
    // skips this question.
    const QStringList sem = SemCelular();
    if (!sem.isEmpty() &&
        !pergunta(
            QStringLiteral("Alguns clientes listados não possuem telefone celular cadastrado ou o telefone é "
                           "inválido.\n\nClientes:\n") +
            sem.join(QLatin1Char('\n')) +
            QStringLiteral(
                "\n\nA mensagem não será enviada para esses clientes!\nDeseja continuar mesmo assim?")))
        return;
    // On failure the dialog stays open with its selection, so the user can try again.
    if (!GeraMensagens()) {
        informa(QStringLiteral("Não foi possível salvar as mensagens para envio no WhatsApp!"));
        return;
    }
    // Read only after success, because GeraMensagens is what sets the count. It counts messages,
    // not grid rows, and the two can differ when a customer's records are grouped.
    informa(QStringLiteral("Mensagens inseridas na fila de envio!\n\nQuantidade: ") +
            QString::number(QuantidadeMensagens()));
    accept();
}

// --- the receivables' send list

TFMessengerReceber::TFMessengerReceber(platform::db::Connection &conexao, QWidget *parent)
    : TFPadraoMessenger(conexao, parent)
{
    // The base constructor has already run, so this replaces its object name, and m_extras is
    // ready to take the checkbox.
    setObjectName(QStringLiteral("FMessengerReceber"));
    setWindowTitle(QStringLiteral("Gerar lista de envio para WhatsApp"));
    cbxAgrupaRegistros = nomeado(
        new QCheckBox(QStringLiteral("Agrupar registros do mesmo cliente"), m_extras), "cbxAgrupaRegistros");
    cbxAgrupaRegistros->setChecked(true);
    m_extras->layout()->addWidget(cbxAgrupaRegistros);
    // Default way to bring an amount up to date with interest, from the customer, the due date and
    // the original value. The member is public, so another calculation can be put in before the
    // messages are generated. The lambda keeps a reference to the connection, which must outlive
    // this form.
    ValorAtualizado = [&conexao](const contas::TRegistroMessenger &r) {
        return shared::ValorAtualizadoComJuros(r.idCliente, platform::TDateTime::fromDate(r.vencimento),
                                               r.valor, &conexao);
    };
}

void TFMessengerReceber::PreparaRegistros()
{
    m_exibidos.clear();
    grdRegistros->clear();
    // clear() has removed the headers along with the cells. The column count must be set before
    // the labels, because labels are applied only to columns that exist.
    grdRegistros->setColumnCount(6);
    grdRegistros->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Cliente"),
                                             QStringLiteral("Histórico"), QStringLiteral("Vencimento"),
                                             QStringLiteral("Valor"), QStringLiteral("Carteira")});
    grdRegistros->setRowCount(0);
}

void TFMessengerReceber::CopiaRegistros()
{
    // m_exibidos is the ordered copy that the grid, SemCelular and GeraMensagens all work from, so
    // the warning and the messages cover the same records the user sees. FcdsRegistros keeps the
    // caller's order.
    m_exibidos = contas::OrdenaPorCliente(FcdsRegistros);
    grdRegistros->setRowCount(int(m_exibidos.size()));
    for (int i = 0; i < m_exibidos.size(); ++i) {
        const contas::TRegistroMessenger &r = m_exibidos.at(i);
        // The order of these six values must match the header labels set in PreparaRegistros.
        const QStringList valores{r.documento,
                                  r.nome,
                                  r.historico,
                                  r.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                  platform::FormatFloat(QStringLiteral(",0.00"), r.valor),
                                  r.descricao};
        for (int c = 0; c < valores.size(); ++c)
            grdRegistros->setItem(i, c, new QTableWidgetItem(valores.at(c)));
    }
    if (!m_exibidos.isEmpty())
        grdRegistros->setCurrentCell(0, 0);
    lblQtdRegistros->setText(QStringLiteral("Quantidade de registros: ") +
                             QString::number(m_exibidos.size()));
    lblQtdRegistros->setVisible(true);
}

QStringList TFMessengerReceber::SemCelular() const
{
    return contas::ClientesSemCelular(m_exibidos);
}

// Builds the whole batch in memory and then hands it over in one call, so the result is one
// success or one failure. It needs a selected template, since `m` is used without a null test;
// btnGerarClick has made sure of that.
bool TFMessengerReceber::GeraMensagens()
{
    const shared::TModeloWhatsApp *m = ModeloSelecionado();
    // Reset first, so a failed attempt can't leave the count of an earlier one.
    quantidadeMensagens = 0;
    const QString emitente = shared::RazaoSocialEmitente(m_conexao);
    const QList<shared::TMensagemFila> mensagens =
        contas::MontaMensagensReceber(m_exibidos, {m->msg, m->corpo, m->rodape},
                                      cbxAgrupaRegistros->isChecked(), emitente, ValorAtualizado);
    if (!shared::EnfileiraLoteWhatsApp(m_conexao, edtNumeroOrigem->text(), mensagens, FidFuncionario))
        return false;
    quantidadeMensagens = int(mensagens.size());
    return true;
}

// Registers the handlers under their action names; the bodies run later, at each click.
// shared::ConexaoPrincipal is dereferenced then, so it must be set by the time of the click, not
// yet at registration.
void InstalaJanelasMessenger()
{
    RegistraManipuladorBrowse(QStringLiteral("EnviarAvisoWhatsAppClick"), [](TFormBrowse &janela) {
        platform::dataset::ClientDataSet &cds = janela.cdsModulo;
        // An empty browse has no current record to read the ids from.
        if (cds.isEmpty())
            return;
        const bool todas =
            pergunta(QStringLiteral("Deseja somar todas as contas abertas deste cliente na mesma mensagem?"));
        const int cliente = cds.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        const int conta = cds.fieldByName(QStringLiteral("ID_CTAREC")).asInteger();
        // The dialog takes a customer or a receivable, with zero for the one not used. For
        // customer 12 and receivable 345, Yes passes (12, 0) and No passes (0, 345).
        TfmCobrancaAvisoWhats aviso(&janela, todas ? cliente : 0, todas ? 0 : conta,
                                    *shared::ConexaoPrincipal);
        aviso.exec();
    });
    RegistraManipuladorBrowse(QStringLiteral("GerarListaEnvioWhatsAppClick"), [](TFormBrowse &janela) {
        QList<int> ids;
        platform::dataset::ClientDataSet &cds = janela.cdsModulo;
        // Walks the browse's dataset from the first record to the last, not just the selected one.
        // This moves the cursor to the end, so code added below can't count on the user's current
        // record.
        for (cds.first(); !cds.eof(); cds.next())
            ids << cds.fieldByName(QStringLiteral("ID_CTAREC")).asInteger();
        TFMessengerReceber lista(*shared::ConexaoPrincipal, &janela);
        // These setters must come before exec(), which shows the dialog and so triggers the
        // one-time fill.
        lista.modulo(10);
        lista.idFuncionario(shared::CodigoFuncionarioLogado);
        lista.cdsRegistros(contas::CarregaRegistrosMessenger(*shared::ConexaoPrincipal, ids));
        lista.exec();
    });
}

} // namespace tavil::backoffice
