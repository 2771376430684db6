/*
 * Drives the dialogs of the tax-rule service: picking a matching product, choosing what to
 * sanitize, setting options, registering the client, and a main window that opens several of these
 * and runs the batch jobs. Options are kept as text parameters in the database, with "S" for a
 * flag that is on. Calls to the service go through ExecutaForaDaInterface, which keeps the windows
 * responsive while the caller waits. The database is read beforehand or through a connection
 * opened for the job, and results return in captured variables. Dialogs leave their choice in
 * members that the opener reads after exec().
 */
#include "backoffice/registrations/taxdata/ui/imendes_forms.h"

#include <QHeaderView>
#include <thread>

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "backoffice/registrations/taxdata/imendes_cadastro.h"
#include "backoffice/registrations/taxdata/imendes_sanitation.h"
#include "backoffice/registrations/taxdata/imendes_simulator.h"
#include "backoffice/registrations/taxdata/imendes_writers.h"
#include "backoffice/registrations/taxdata/ui/taxdata_reports.h"
#include "backoffice/registrations/taxdata/ui/taxdata_widgets.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/tax_prompts.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using taxdata_ui::Botao;
using taxdata_ui::Caixa;

namespace {

// Stored form of a flag. The windows here compare the trimmed parameter with exactly "S", so a
// blank or different text reads as off.
QString Sim(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// Runs the work in a second thread and returns once it has ended, so callers may capture locals by
// reference and read them right after the call. A local event loop runs meanwhile, which means
// that other events, clicks included, can be handled before this returns. Call it from the
// interface thread, and touch no widget inside the work. Without an application object there is no
// loop to run, so the work is done in place.
void ExecutaForaDaInterface(const std::function<void()> &trabalho)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        trabalho();
        return;
    }
    // The wait popup of the tax routines belongs to the interface thread.
    auto anterior = std::make_shared<shared::AguardeTributos>();
    *anterior = shared::setAguardeTributos([anterior, app](bool mostra, const QString &mensagem) {
        // The earlier handler is read through a shared pointer because it is known only when
        // setAguardeTributos returns, after this lambda has been built. On the interface thread it
        // can be called directly.
        if (QThread::currentThread() == app->thread()) {
            if (*anterior)
                (*anterior)(mostra, mensagem);
            return;
        }
        // From another thread the call is posted to the application object, so that it runs where
        // widgets may be used. The flag and text are copied because the worker goes on without
        // waiting, and the shared pointer keeps the earlier handler alive until the last posted
        // call has run.
        QMetaObject::invokeMethod(
            app,
            [anterior, mostra, mensagem] {
                if (*anterior)
                    (*anterior)(mostra, mensagem);
            },
            Qt::QueuedConnection);
    });
    QEventLoop laco;
    std::thread t([&] {
        // An exception leaving a thread function ends the whole program, so it stops here. The
        // caller then finds its captured variables as the work left them, for instance a file list
        // that is still empty.
        try {
            trabalho();
        } catch (...) {
        }
        // Posted, not called: if the work ends before exec() has started, the request waits in the
        // queue and stops the loop once it runs. A direct quit() at that moment would have no
        // effect and the wait would not end.
        QMetaObject::invokeMethod(&laco, "quit", Qt::QueuedConnection);
    });
    laco.exec();
    // The quit request is sent just before the thread ends, so the thread may still be finishing
    // here. It must be joined before its object is destroyed, or the program terminates.
    t.join();
    // Gives popup calls that are still queued a chance to run before the earlier handler is put
    // back.
    QCoreApplication::processEvents();
    shared::setAguardeTributos(*anterior);
}

// --- Chooser and selection ------------------------------------------------------------------------------

TFormIMendesPesquisa::TFormIMendesPesquisa(const std::vector<TProdutoIMendes> &candidatos, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormIMendesPesquisa"));
    setWindowTitle(QStringLiteral("Selecione o produto correspondente"));
    auto *l = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(int(candidatos.size()), 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Cód. iMendes"), QStringLiteral("Descrição")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Grid row i shows candidate i. The code is kept as cell text, and Escolhe() reads it back
    // from column 0, so that column has to stay the code.
    for (size_t i = 0; i < candidatos.size(); ++i) {
        DBGrid1->setItem(int(i), 0, new QTableWidgetItem(candidatos[i].codigo));
        DBGrid1->setItem(int(i), 1, new QTableWidgetItem(candidatos[i].descricao));
    }
    // With the first row selected from the start, pressing OK at once takes the first candidate.
    if (!candidatos.empty())
        DBGrid1->selectRow(0);
    btnOk = Botao(QStringLiteral("OK"), "btnOk", this);
    l->addWidget(DBGrid1);
    l->addWidget(btnOk, 0, Qt::AlignRight);
    connect(btnOk, &QPushButton::clicked, this, &TFormIMendesPesquisa::Escolhe);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormIMendesPesquisa::Escolhe);
    resize(560, 320);
}

// Serves both the button and a double click. The code text becomes a number, and a text that is
// not a number gives 0. With no current row the selection member keeps its earlier value, yet the
// dialog still closes as accepted, so the opener has to look at the member as well as the result.
void TFormIMendesPesquisa::Escolhe()
{
    const int linha = DBGrid1->currentRow();
    if (linha >= 0 && DBGrid1->item(linha, 0))
        iCodSelecionado = DBGrid1->item(linha, 0)->text().toLongLong();
    accept();
}

TFormIMendesSaneamento::TFormIMendesSaneamento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormIMendesSaneamento"));
    setWindowTitle(QStringLiteral("Saneamento da Base"));
    auto *l = new QVBoxLayout(this);
    chbxTodos = Caixa(QStringLiteral("Todos os produtos da base de dados"), "chbxTodos", this);
    chbxTodos->setToolTip(
        QStringLiteral("Recomendado que o primeiro saneamento seja efetuado em toda a base de dados"));
    chbxNaoConsultado =
        Caixa(QStringLiteral("Produtos com status Não consultado"), "chbxNaoConsultado", this);
    chbxAlterado = Caixa(QStringLiteral("Produtos com status Alterado pelo usuário"), "chbxAlterado", this);
    chbxPendente = Caixa(QStringLiteral("Produtos com status Pendente"), "chbxPendente", this);
    for (QCheckBox *c : {chbxTodos, chbxNaoConsultado, chbxAlterado, chbxPendente}) {
        l->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { atualiza(); });
    }
    // The boxes are already connected, so this tick runs atualiza() and the dialog opens with the
    // whole base chosen and the three state boxes disabled. atualiza() reads all four boxes, so
    // they must exist before the first change of state.
    chbxTodos->setChecked(true);
    btnOk = Botao(QStringLiteral("OK"), "btnOk", this);
    l->addWidget(btnOk, 0, Qt::AlignRight);
    connect(btnOk, &QPushButton::clicked, this, &TFormIMendesSaneamento::btnOkClick);
    atualiza();
}

// Keeps "all products" and the three states mutually exclusive. Ticking the first clears and
// disables the others; ticking a state disables the first until no state is left ticked.
void TFormIMendesSaneamento::atualiza()
{
    const bool algum =
        chbxNaoConsultado->isChecked() || chbxAlterado->isChecked() || chbxPendente->isChecked();
    if (chbxTodos->isChecked()) {
        for (QCheckBox *c : {chbxNaoConsultado, chbxAlterado, chbxPendente}) {
            // Without the blocker, clearing a box would emit toggled and call atualiza() again
            // from inside this loop.
            const QSignalBlocker b(c);
            c->setChecked(false);
            c->setEnabled(false);
        }
    } else {
        for (QCheckBox *c : {chbxNaoConsultado, chbxAlterado, chbxPendente})
            c->setEnabled(true);
    }
    chbxTodos->setEnabled(!algum);
}

void TFormIMendesSaneamento::btnOkClick()
{
    // Reachable because the user can untick every box; the dialog then stays open with the focus
    // on the first one.
    if (!chbxTodos->isChecked() && !chbxNaoConsultado->isChecked() && !chbxAlterado->isChecked() &&
        !chbxPendente->isChecked()) {
        shared::MostraMensagem(QStringLiteral("Selecione alguma opção para efetuar o saneamento."),
                               platform::MessageKind::Warning);
        chbxTodos->setFocus();
        return;
    }
    if (chbxTodos->isChecked()) {
        sFiltroSaneamento = QStringLiteral("Total");
    } else {
        // The choice travels as one text with "|" before the second and third states. Pending and
        // altered give "Pendentes|Alterados pelo Usuário"; altered alone gives "|Alterados pelo
        // Usuário", so splitting that text at the bar yields an empty first part.
        sFiltroSaneamento = chbxPendente->isChecked() ? QStringLiteral("Pendentes") : QString();
        if (chbxAlterado->isChecked())
            sFiltroSaneamento += QStringLiteral("|Alterados pelo Usuário");
        if (chbxNaoConsultado->isChecked())
            sFiltroSaneamento += QStringLiteral("|Não Consultados");
    }
    accept();
}

// --- Options and registration ----------------------------------------------------------------------------

TFormAvancadoIMendes::TFormAvancadoIMendes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormAvancadoIMendes"));
    setWindowTitle(QStringLiteral("Avançado"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    SpinEditQtd = new QSpinBox(this);
    SpinEditQtd->setObjectName(QStringLiteral("SpinEditQtd"));
    // The range has to be set before the value: a new spin box stops at 99 and would cut 1000 down
    // to that.
    SpinEditQtd->setRange(10, 2000);
    SpinEditQtd->setValue(1000);
    SpinEditEspera = new QSpinBox(this);
    SpinEditEspera->setObjectName(QStringLiteral("SpinEditEspera"));
    SpinEditEspera->setRange(0, 5);
    f->addRow(QStringLiteral("Quantidade de produtos por lote:"), SpinEditQtd);
    f->addRow(QStringLiteral("Tempo de espera para atualização da base de dados (padrão 0):"),
              SpinEditEspera);
    l->addLayout(f);
    auto *nota = new QLabel(
        QStringLiteral("O Cadastro Inteligente permite no máximo 200 consultas por dia; cada lote é "
                       "uma consulta. Lotes maiores respondem mais devagar; com uma conexão rápida "
                       "recomenda-se 2000 produtos por lote."),
        this);
    nota->setWordWrap(true);
    l->addWidget(nota);
    chbxConsultarIPI = Caixa(QStringLiteral("Consultar IPI"), "chbxConsultarIPI", this);
    chbxTaxasIguais =
        Caixa(QStringLiteral("Retornar Taxa PDV no campo Taxa ICMS/ISS"), "chbxTaxasIguais", this);
    chbxManterCST =
        Caixa(QStringLiteral("Manter CST PIS/COFINS 06 quando a Natureza da Receita Isenta for 918 - "
                             "bebidas frias)"),
              "chbxManterCST", this);
    chbxBCReduzida =
        Caixa(QStringLiteral("Permitir base reduzida para o campo Taxa ICMS/ISS CFe / NFe Não Contrib "
                             "quando o CST for 20."),
              "chbxBCReduzida", this);
    for (QCheckBox *c : {chbxConsultarIPI, chbxTaxasIguais, chbxManterCST, chbxBCReduzida})
        l->addWidget(c);
    btnRelatorio = Botao(QStringLiteral("Gerar Relatório"), "btnRelatorio", this);
    btnOk = Botao(QStringLiteral("OK"), "btnOk", this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnRelatorio);
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    l->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TFormAvancadoIMendes::btnOkClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFormAvancadoIMendes::btnRelatorioClick);

    // Reads one parameter without surrounding blanks, so that a stored text of spaces counts as
    // not set.
    const auto le = [&](const char *k) {
        return shared::LeParametro(m_conexao, QString::fromLatin1(k)).trimmed();
    };
    // A missing parameter leaves the 1000 set above. A stored number outside the range is brought
    // to the nearest limit by the spin box, so 5000 shows as 2000, and a text that is not a number
    // converts to 0 and shows as 10.
    if (!le("IMENDES_QTD_LOTE").isEmpty())
        SpinEditQtd->setValue(le("IMENDES_QTD_LOTE").toInt());
    if (!le("IMENDES_TEMPO_ESPERA").isEmpty())
        SpinEditEspera->setValue(le("IMENDES_TEMPO_ESPERA").toInt());
    chbxConsultarIPI->setChecked(le("IMENDES_CONSULTAR_IPI") == QLatin1String("S"));
    chbxTaxasIguais->setChecked(le("IMENDES_TAXAS_IGUAIS") == QLatin1String("S"));
    chbxManterCST->setChecked(le("IMENDES_MANTER_CST_PIS_COFINS") == QLatin1String("S"));
    chbxBCReduzida->setChecked(le("IMENDES_BC_REDUZIDA_CST_20") == QLatin1String("S"));
    // Can be changed only when the issuer is under the Simples Nacional regime. Disabling the box
    // does not clear it: a stored "S" still shows as ticked, and OK writes it back.
    chbxManterCST->setEnabled(LeEmitenteIMendes(m_conexao).simplesNacional);
}

void TFormAvancadoIMendes::btnRelatorioClick()
{
    TformRelIMendes relatorio(this, &m_conexao);
    relatorio.exec();
}

// Writes all six options, changed or not, each with the description kept beside the parameter.
// Closing the dialog in another way leaves the stored values as they were.
void TFormAvancadoIMendes::btnOkClick()
{
    // Keys are plain ASCII, while the descriptions contain accents and so need decoding as UTF-8.
    const auto grava = [&](const char *k, const QString &v, const char *d) {
        shared::GravaParametro(m_conexao, QString::fromLatin1(k), v, QString::fromUtf8(d));
    };
    grava("IMENDES_QTD_LOTE", QString::number(SpinEditQtd->value()),
          "Quantidade de produtos enviados por lote.");
    grava("IMENDES_TEMPO_ESPERA", QString::number(SpinEditEspera->value()),
          "Quantidade de tempo para aguardar atualizar a base (minutos).");
    grava("IMENDES_CONSULTAR_IPI", Sim(chbxConsultarIPI->isChecked()),
          "S / N - Consultar campos CST IPI e % de IPI");
    grava("IMENDES_TAXAS_IGUAIS", Sim(chbxTaxasIguais->isChecked()),
          "S / N - Retornar no campo Taxa ICMS/ISS a mesma taxa do campo Taxa ICMS/ISS CFe");
    grava("IMENDES_MANTER_CST_PIS_COFINS", Sim(chbxManterCST->isChecked()),
          "S / N - Para o SN manter o CST PIS/COFINS 06 quando Natureza Receita Isenta for 918");
    grava("IMENDES_BC_REDUZIDA_CST_20", Sim(chbxBCReduzida->isChecked()),
          "S / N - Permite base ICMS reduzida no campo ID_CTI_CFE quando CST for 20");
    // These two options also live in the shared in-memory state. Updating it here lets code that
    // reads the state see the new choice without reading the parameters again.
    EstadoIMendes().ConsultarIPIIMendes = chbxConsultarIPI->isChecked();
    EstadoIMendes().TaxasIguaisIMendes = chbxTaxasIguais->isChecked();
    accept();
}

TFormCadastroIMendes::TFormCadastroIMendes(platform::db::Connection &conexao, QWidget *parent,
                                           bool consultaStatus)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadastroIMendes"));
    setWindowTitle(QStringLiteral("Cadastro"));
    auto *l = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("Dados do Revendedor"), this);
    auto *f = new QFormLayout(g);
    edtCNPJ = new QLineEdit(g);
    // Room for the 14 digits of a CNPJ typed without punctuation; the limit grows once the number
    // has been checked and masked.
    edtCNPJ->setMaxLength(14);
    edtNome = new QLineEdit(g);
    edtNome->setMaxLength(80);
    edtFone = new QLineEdit(g);
    edtFone->setMaxLength(20);
    edtFone->setPlaceholderText(QStringLiteral("DDD Número"));
    edtEmail = new QLineEdit(g);
    edtEmail->setMaxLength(200);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtFone->setObjectName(QStringLiteral("edtFone"));
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    f->addRow(QStringLiteral("CNPJ:"), edtCNPJ);
    f->addRow(QStringLiteral("Nome:"), edtNome);
    f->addRow(QStringLiteral("Telefone:"), edtFone);
    f->addRow(QStringLiteral("E-mail:"), edtEmail);
    l->addWidget(g);
    chbxDireto =
        Caixa(QStringLiteral("Sistema adquirido direto da Morvane Software e Sistemas"), "chbxDireto", this);
    l->addWidget(chbxDireto);
    l->addWidget(new QLabel(QStringLiteral("Os dados retornados pelo Cadastro Inteligente, são de inteira "
                                           "responsabilidade do Grupo IMendes."),
                            this));
    auto *b = new QHBoxLayout;
    btnCadastrarCliente = Botao(QStringLiteral("Efetuar cadastro"), "btnCadastrarCliente", this);
    btnCancelar = Botao(QStringLiteral("Cancelar"), "btnCancelar", this);
    b->addStretch();
    b->addWidget(btnCadastrarCliente);
    b->addWidget(btnCancelar);
    l->addLayout(b);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCadastrarCliente, &QPushButton::clicked, this, [this] { btnCadastrarClienteClick(); });
    // Ticking the box wipes the reseller fields as well as disabling them, so unticking it later
    // gives back empty fields, not the earlier entries.
    connect(chbxDireto, &QCheckBox::toggled, this, [this](bool direto) {
        for (QLineEdit *e : {edtCNPJ, edtNome, edtFone, edtEmail}) {
            if (direto)
                e->clear();
            e->setEnabled(!direto);
        }
    });
    // Runs when the user leaves the field or presses Enter. An empty field passes here, because
    // the check for required fields belongs to the register button.
    connect(edtCNPJ, &QLineEdit::editingFinished, this, [this] {
        const QString t = edtCNPJ->text().trimmed();
        if (t.isEmpty())
            return;
        if (shared::ValidaCnpjCpf(shared::ApenasNumeros(t))) {
            // The limit must grow before the masked text is set, or the field would cut it: 14
            // digits with two points, a slash and a hyphen take 18 characters. Stripping to digits
            // first lets an already masked number pass through here again unchanged.
            edtCNPJ->setMaxLength(18);
            edtCNPJ->setText(shared::MascaraCnpjCpf(shared::ApenasNumeros(t)));
        } else {
            shared::MostraMensagem(QStringLiteral("CNPJ/CPF incorreto."), platform::MessageKind::Warning);
            edtCNPJ->setFocus();
        }
    });
    connect(edtEmail, &QLineEdit::editingFinished, this, [this] {
        const QString t = edtEmail->text().trimmed();
        if (t.isEmpty() || shared::ValidaEmail(t))
            return;
        shared::MostraMensagem(QStringLiteral("O e-mail \"%1\" é inválido.").arg(t),
                               platform::MessageKind::Warning);
        edtEmail->setFocus();
    });
    if (consultaStatus) {
        QString status;
        // The issuer's number is read here, on the thread that uses this connection, and the
        // worker receives just the text.
        const QString cnpj = LeEmitenteIMendes(m_conexao).cnpj;
        // This waits inside the constructor, with events being handled, so the widgets and
        // connections above must be complete by now.
        ExecutaForaDaInterface([&] { status = ConsultaStatusClienteIMendes(cnpj); });
        if (status != QStringLiteral("CNPJ não encontrado na base de dados.")) {
            shared::MostraMensagem(
                QStringLiteral("Cadastro já efetuado. Em caso de alterações, informe os dados e "
                               "reenvie o cadastro."),
                platform::MessageKind::Information);
            btnCadastrarCliente->setText(QStringLiteral("Reenviar cadastro"));
        }
    }
}

// Builds the registration text from the fields as they are now. For a direct purchase the reseller
// is passed as absent rather than as a record with empty fields; otherwise the document number
// goes without its mask and the other texts without outer blanks.
QByteArray TFormCadastroIMendes::TextoCadastro()
{
    std::optional<TRevendaIMendes> revenda;
    if (!chbxDireto->isChecked())
        revenda = TRevendaIMendes{shared::ApenasNumeros(edtCNPJ->text()), edtNome->text().trimmed(),
                                  edtFone->text().trimmed(), edtEmail->text().trimmed()};
    return MontaCadastroClienteIMendes(m_conexao, revenda);
}

// Returns true only when the service accepted the registration. The steps run from cheap to
// costly: required reseller fields, then the issuer's e-mail, and the network call last. On a
// failure the dialog stays open with the entries in place.
bool TFormCadastroIMendes::btnCadastrarClienteClick()
{
    if (!chbxDireto->isChecked()) {
        // The conditions are evaluated while the table is built, and the loop reports the first
        // one that fails, in the order of the form. The name needs at least 3 characters and the
        // phone at least 8: "3333-444" passes, "3333444" does not.
        const struct
        {
            bool falha;
            const char *mensagem;
            QLineEdit *campo;
        } checks[] = {{edtCNPJ->text().trimmed().isEmpty(), "Informe o CNPJ.", edtCNPJ},
                      {edtNome->text().trimmed().size() <= 2, "Informe o Nome.", edtNome},
                      {edtFone->text().trimmed().size() <= 7, "Informe o Telefone (DDD + Número).", edtFone},
                      {edtEmail->text().trimmed().isEmpty(), "Informe o E-mail.", edtEmail}};
        for (const auto &c : checks)
            if (c.falha) {
                shared::MostraMensagem(QString::fromUtf8(c.mensagem), platform::MessageKind::Warning);
                c.campo->setFocus();
                return false;
            }
    }
    const QString email = EmailEmitenteIMendes(m_conexao);
    if (email.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Por favor, informe o campo e-mail no Cadastro do Emitente."),
                               platform::MessageKind::Information);
        return false;
    }
    // Built before the worker starts because it reads widgets and uses this window's connection,
    // and neither should be touched from the other thread.
    const QByteArray texto = TextoCadastro();
    QString resultado;
    ExecutaForaDaInterface([&] { resultado = CadastraClienteIMendes(texto); });
    // The answer is a text with three outcomes: "True" is success, "False" is a refusal that
    // returns without a message here, and other text is shown to the user as it came.
    if (resultado != QLatin1String("True")) {
        if (resultado != QLatin1String("False"))
            shared::MostraMensagem(resultado, platform::MessageKind::Information);
        return false;
    }
    shared::MostraMensagem(QStringLiteral("Feche o sistema e abra novamente para ter acesso as funções do ") +
                               kNomeServicoIMendes + QLatin1Char('.'),
                           platform::MessageKind::Information);
    accept();
    return true;
}

// --- Functions window -------------------------------------------------------------------------------------

TFormFuncoesIMendes::TFormFuncoesIMendes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormFuncoesIMendes"));
    setWindowTitle(kNomeServicoIMendes);
    auto *l = new QHBoxLayout(this);
    auto *naoContratado = new QGroupBox(QStringLiteral("Serviço não contratado"), this);
    auto *ln = new QVBoxLayout(naoContratado);
    auto *texto =
        new QLabel(QStringLiteral("O Cadastro Inteligente corrige a tributação dos seus produtos (NCM, CEST, "
                                  "CST, alíquotas, MVA, CFOP e PIS/COFINS) conforme o estado do emitente. "
                                  "Gere o arquivo de simulação para ver o que seria corrigido."),
                   naoContratado);
    texto->setWordWrap(true);
    ln->addWidget(texto);
    btnSimulador = Botao(QStringLiteral("Gerar arq. simulação"), "btnSimulador", naoContratado);
    chbxUsar = Caixa(QStringLiteral("Quero usar o Cadastro Inteligente"), "chbxUsar", naoContratado);
    btnCadastrarCliente = Botao(QStringLiteral("Efetuar cadastro"), "btnCadastrarCliente", naoContratado);
    ln->addWidget(btnSimulador);
    // A local copy of the configured addresses. The click handlers below capture it by value
    // because they run long after this constructor has returned.
    const TConfigIMendes enderecos = ConfigIMendes();
    // A label that opens an address when clicked.
    const auto ligacao = [this](const QString &texto, const char *nome, QWidget *pai) {
        // The "#" is only a placeholder: the label emits linkActivated on a click, and the handler
        // connected to it decides what happens, be it opening an address or showing a panel.
        // Escaping keeps characters such as "&" in an address from being read as markup.
        auto *rotulo = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()), pai);
        rotulo->setObjectName(QString::fromLatin1(nome));
        rotulo->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        return rotulo;
    };
    Label25 = ligacao(QStringLiteral("Sobre o simulador."), "Label25", naoContratado);
    ln->addWidget(Label25);
    pnlSimulador = new QFrame(naoContratado);
    pnlSimulador->setObjectName(QStringLiteral("pnlSimulador"));
    static_cast<QFrame *>(pnlSimulador)->setFrameShape(QFrame::StyledPanel);
    auto *ls = new QVBoxLayout(pnlSimulador);
    auto *topoSimulador = new QHBoxLayout;
    auto *sobre =
        new QLabel(QStringLiteral("O simulador mostra, a partir do arquivo de simulação, o que o ") +
                       kNomeServicoIMendes + QStringLiteral(" corrigiria nos seus produtos. Baixe-o em:"),
                   pnlSimulador);
    sobre->setWordWrap(true);
    topoSimulador->addWidget(sobre, 1);
    // The "x" is a link as well; it hides the panel that "Sobre o simulador." shows.
    Label27 = ligacao(QStringLiteral("x"), "Label27", pnlSimulador);
    topoSimulador->addWidget(Label27, 0, Qt::AlignTop);
    ls->addLayout(topoSimulador);
    Label29 = ligacao(enderecos.downloadSimulador, "Label29", pnlSimulador);
    Label29->setWordWrap(true);
    ls->addWidget(Label29);
    pnlSimulador->hide();
    ln->addWidget(pnlSimulador);
    ln->addWidget(chbxUsar);
    ln->addWidget(btnCadastrarCliente);
    Label7 = ligacao(QStringLiteral("Vídeo iMendes"), "Label7", naoContratado);
    lblVideoQuenbar =
        ligacao(QStringLiteral("Veja como usar no Tavil Store"), "lblVideoQuenbar", naoContratado);
    ln->addWidget(Label7);
    ln->addWidget(lblVideoQuenbar);
    connect(Label25, &QLabel::linkActivated, this, [this] { pnlSimulador->show(); });
    connect(Label27, &QLabel::linkActivated, this, [this] { pnlSimulador->hide(); });
    connect(Label29, &QLabel::linkActivated, this,
            [enderecos] { shared::AbreNavegador(enderecos.downloadSimulador); });
    connect(Label7, &QLabel::linkActivated, this,
            [enderecos] { shared::AbreNavegador(enderecos.videoServico); });
    connect(lblVideoQuenbar, &QLabel::linkActivated, this,
            [enderecos] { shared::AbreNavegador(enderecos.videoFabricante); });
    ln->addStretch();
    pnlCliente = new QGroupBox(QStringLiteral("Serviço contratado"), this);
    pnlCliente->setObjectName(QStringLiteral("pnlCliente"));
    auto *lc = new QVBoxLayout(pnlCliente);
    btnSaneamento = Botao(QStringLiteral("Saneamento"), "btnSaneamento", pnlCliente);
    btnSincronizar = Botao(QStringLiteral("Sincronizar pendentes"), "btnSincronizar", pnlCliente);
    btnLog = Botao(QStringLiteral("Log alterações"), "btnLog", pnlCliente);
    btnAvancado = Botao(QStringLiteral("Avançado"), "btnAvancado", pnlCliente);
    for (QPushButton *b : {btnSaneamento, btnSincronizar, btnLog, btnAvancado})
        lc->addWidget(b);
    pnlHomolog = new QWidget(pnlCliente);
    pnlHomolog->setObjectName(QStringLiteral("pnlHomolog"));
    auto *lh = new QHBoxLayout(pnlHomolog);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->addWidget(new QLabel(QStringLiteral("Nº máximo consultas"), pnlHomolog));
    SpinEditConsultas = new QSpinBox(pnlHomolog);
    SpinEditConsultas->setObjectName(QStringLiteral("SpinEditConsultas"));
    SpinEditConsultas->setRange(0, 200);
    lh->addWidget(SpinEditConsultas);
    lc->addWidget(pnlHomolog);
    lc->addStretch();
    l->addWidget(naoContratado);
    l->addWidget(pnlCliente);

    const bool cliente = usuarioIMendes();
    // Disables the whole group at once, since child widgets follow their parent. The flag is read
    // when the window is built, so a later change to the parameter shows the next time the window
    // is created.
    pnlCliente->setEnabled(cliente);
    chbxUsar->setChecked(shared::LeParametro(m_conexao, QStringLiteral("IMENDES_QUERO_USAR")).trimmed() ==
                         QLatin1String("S"));
    // The toggled signal is connected further down, so the tick restored above does not reach the
    // button by itself and its first state is set here.
    btnCadastrarCliente->setEnabled(chbxUsar->isChecked());
    const bool teste = ConfigIMendes().ambienteTeste;
    // The shared state holds the environment as text: "1" for the test environment, "2" otherwise.
    // Opening this window sets it.
    EstadoIMendes().AmbienteIMendes = teste ? QStringLiteral("1") : QStringLiteral("2");
    pnlHomolog->setVisible(teste);
    resize(717, 320);

    connect(chbxUsar, &QCheckBox::toggled, btnCadastrarCliente, &QPushButton::setEnabled);
    connect(btnCadastrarCliente, &QPushButton::clicked, this, [this] {
        TFormCadastroIMendes d(m_conexao, this);
        d.exec();
        // Runs whether or not the registration went through. It fills in the batch size only when
        // none is stored, so a value chosen in the options window is kept.
        if (shared::LeParametro(m_conexao, QStringLiteral("IMENDES_QTD_LOTE")).trimmed().isEmpty())
            shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_QTD_LOTE"), QStringLiteral("1000"),
                                   QStringLiteral("Quantidade de produtos enviados por lote."));
    });
    // The lambda drops the signal's checked flag, which would not convert to the file path
    // parameter, and so calls the method with no path, which brings up the file dialog.
    connect(btnSimulador, &QPushButton::clicked, this, [this] { btnSimuladorClick(); });
    connect(btnSaneamento, &QPushButton::clicked, this, [this] {
        TFormIMendesSaneamento d(this);
        // Both conditions count: a dialog closed without OK must start nothing, even though its
        // boxes were ticked.
        if (d.exec() == QDialog::Accepted && !d.sFiltroSaneamento.isEmpty())
            Saneamento(d.sFiltroSaneamento);
    });
    connect(btnSincronizar, &QPushButton::clicked, this, &TFormFuncoesIMendes::SincronizarPendentes);
    connect(btnLog, &QPushButton::clicked, this, [this] {
        // The audit window is created by its registered name, so this code needs no knowledge of
        // its class. The property has to be set before exec() so that the window can read it while
        // it runs. Deleting the window here, rather than leaving it to its parent, keeps repeated
        // clicks from piling up hidden windows.
        if (QWidget *w = shared::CriaFormulario(QStringLiteral("TFormAuditoria"), this)) {
            w->setProperty("Tag", 2);
            if (auto *d = qobject_cast<QDialog *>(w))
                d->exec();
            delete w;
        }
    });
    // The button stays disabled when no form is registered under that name.
    btnLog->setEnabled(shared::FormularioInstalado(QStringLiteral("TFormAuditoria")));
    connect(btnAvancado, &QPushButton::clicked, this, [this] {
        TFormAvancadoIMendes d(m_conexao, this);
        d.exec();
    });
}

bool TFormFuncoesIMendes::usuarioIMendes() const
{
    return shared::LeParametro(m_conexao, QStringLiteral("IMENDES")).trimmed() == QLatin1String("S");
}

// Saves the wish to use the service when the window receives its close event, so the tick needs no
// OK button. The next opening restores it and with it the state of the register button.
void TFormFuncoesIMendes::closeEvent(QCloseEvent *e)
{
    shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_QUERO_USAR"), Sim(chbxUsar->isChecked()),
                           QStringLiteral("Cliente deseja usar o Cadastro Inteligente."));
    QDialog::closeEvent(e);
}

// Runs a sanitation over the chosen selection, records today's date and opens the files it
// produced. The caller is held until the job ends.
void TFormFuncoesIMendes::Saneamento(const QString &selecao)
{
    // Widgets are read before the worker starts, since it may not touch them. isVisible() also
    // depends on the parents: the limit applies only while this window is on screen in the test
    // environment, and otherwise 0 is passed.
    const int maxLotes = pnlHomolog->isVisible() ? SpinEditConsultas->value() : 0;
    QStringList arquivos;
    ExecutaForaDaInterface([&] {
        // The job opens its own connection because this window's connection stays in use on the
        // interface thread while the event loop runs. The function itself is also handed to the
        // job, which can call it for further connections.
        auto conexao = ConexaoPropriaIMendes();
        if (!conexao->isConnected())
            return;
        TSaneamentoIMendes run(*conexao, ConexaoPropriaIMendes);
        run.maxLotes = maxLotes;
        run.sItens = sItens;
        // May be called outside the interface thread, which is what the popup handler set by
        // ExecutaForaDaInterface allows for. The numbers are filled into the literal before it is
        // joined to the text, so a "%" in that text is left alone: batch 2 of 5 ends in " (lote 2
        // de 5)".
        run.progresso = [](const QString &texto, int lote, int lotes) {
            shared::MostraAguardeTributos(true,
                                          texto + QStringLiteral(" (lote %1 de %2)").arg(lote).arg(lotes));
        };
        arquivos = run.Saneamento(selecao).arquivos;
        shared::MostraAguardeTributos(false);
    });
    shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_SINCRONIZAR"),
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                           QStringLiteral("Data da última sincronização de produtos com a IMendes"));
    // The error log may be among the produced files; it is told apart by the end of its name and
    // not opened for the user.
    for (const QString &a : arquivos)
        if (!a.endsWith(QLatin1String("sLogErro.txt")))
            shared::AbreArquivo(a);
}

void TFormFuncoesIMendes::SincronizarPendentes()
{
    QStringList arquivos;
    // Taken once before the worker starts, so a run that passes midnight keeps the date it began
    // with.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ExecutaForaDaInterface([&] {
        // As in Saneamento, the job gets its own connection and ends early without one, which
        // leaves the file list empty and nothing to open.
        auto conexao = ConexaoPropriaIMendes();
        if (!conexao->isConnected())
            return;
        TSaneamentoIMendes run(*conexao, ConexaoPropriaIMendes);
        arquivos = run.Sincroniza(hoje).arquivos;
    });
    for (const QString &a : arquivos)
        if (!a.endsWith(QLatin1String("sLogErro.txt")))
            shared::AbreArquivo(a);
}

// A given path skips the dialog, so the file can be written without asking the user; an empty path
// asks for one.
void TFormFuncoesIMendes::btnSimuladorClick(const QString &arquivoDado)
{
    QString arquivo = arquivoDado;
    // A dialog object is used instead of the static helper because the helper has no way to set a
    // default suffix. It starts in the configured folder, or in the home folder when none is
    // configured, and leaving it without a choice writes nothing.
    if (arquivo.isEmpty()) {
        const QString pasta = ConfigIMendes().pastaSimulador;
        // a name typed without an extension takes ".xml"
        QFileDialog dialogo(this, QString(), pasta.isEmpty() ? QDir::homePath() : pasta,
                            QStringLiteral("Arquivo (*.xml)"));
        dialogo.setObjectName(QStringLiteral("SaveDialog"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setDefaultSuffix(QStringLiteral("xml"));
        dialogo.selectFile(QStringLiteral("XML Simulador.xml"));
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return;
        arquivo = dialogo.selectedFiles().first();
    }
    // Runs on the interface thread with this window's own connection, so unlike the batch jobs it
    // returns without an event loop in between.
    const TResultadoSimulador r = GravaArquivoSimuladorIMendes(m_conexao, arquivo);
    // the report is opened whatever became of the simulator: a missing one is reported by AbreArquivo
    if (r.simuladorChamado)
        shared::AbreArquivo(r.relatorio);
}

} // namespace tavil::backoffice
