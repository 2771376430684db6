// Page "Contingência da NFC-e" of the settings window.
#include "pos/settings/ui/settings_contingency_page.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/ui/form_contingencia.h"
#include "pos/settings/consultas_configuracoes.h"
#include "pos/station/station_identity.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

namespace db = platform::db;

// The olive of the contingency state (34449 in the blue-green-red order) and the green of the normal one.
const QColor kOliva(0x91, 0x86, 0x00);
const QColor kVerde(0x00, 0x80, 0x00);

// One sender for the whole program, empty until InstalaEnvioContingenciaPendente fills it.
TEnvioContingenciaPendente &envioInstalado()
{
    static TEnvioContingenciaPendente envio;
    return envio;
}

// The order day/month/year is fixed and does not follow the system's locale.
QString dataBr(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Pages look the sender up at the moment of sending, so one installed after a page was built still
// takes effect.
void InstalaEnvioContingenciaPendente(TEnvioContingenciaPendente envio)
{
    envioInstalado() = std::move(envio);
}

// Sets up the functions the page calls for the certificate's expiry, today's date and the sending,
// then builds the controls. The button's caption and the situation label stay blank here;
// AtualizaSituacaoContingencia fills them in.
TPaginaContingencia::TPaginaContingencia(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::ContingNFCe, parent), serialEstacao(SerialDoDiscoC())
{
    // Builds a TNFCe for each question, so no expiry date is kept between checks.
    vencimentoCertificado = [this] {
        TNFCe nfce(nullptr, &m_contexto.conexao);
        return nfce.DataVencimentoCertificado();
    };
    hoje = [] { return QDate::currentDate(); };
    enviaNotasContingencia = [this] {
        // With no sender installed, the request does nothing.
        if (envioInstalado())
            envioInstalado()(m_contexto.conexao, m_contexto.campos.iCaixa, this);
    };

    auto *grade = new QGridLayout(this);
    auto *situacao = new QHBoxLayout;
    situacao->addWidget(new QLabel(QStringLiteral("Tipo de emissão atual:")));
    lbSituacao = Nomeado(new QLabel, "lbSituacaoEmissao");
    QFont f = lbSituacao->font();
    f.setBold(true);
    lbSituacao->setFont(f);
    // Reserves room for the longer of the two texts, measured in the bold font, so the layout does
    // not shift when the state changes.
    lbSituacao->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("Emissão em contingência off-line")) + 8);
    situacao->addWidget(lbSituacao);
    situacao->addStretch(1);
    grade->addLayout(situacao, 0, 0, 1, 2);
    btnContingencia = Nomeado(new QPushButton, "btnContingencia");
    m_menu = new QMenu(btnContingencia);
    m_menu->setObjectName(QStringLiteral("mnuContingencia"));
    QAction *todos = m_menu->addAction(QStringLiteral("Em todos terminais"));
    todos->setObjectName(QStringLiteral("mnuTodosTerminais"));
    QAction *este = m_menu->addAction(QStringLiteral("Neste terminal"));
    este->setObjectName(QStringLiteral("mnuNesteTerminal"));
    // The argument is porCaixa: false enters contingency for all terminals, true for this one.
    connect(todos, &QAction::triggered, this, [this] { AlternaContingencia(false); });
    connect(este, &QAction::triggered, this, [this] { AlternaContingencia(true); });
    // The menu is not attached to the button itself, because a click while in contingency must
    // leave it without offering a choice.
    connect(btnContingencia, &QPushButton::clicked, this, [this] { btnContingenciaClick(); });
    auto *enviar = Nomeado(new QPushButton(QStringLiteral("Enviar Notas em Contingência Pendentes de Envio")),
                           "btnEnviarContingencia");
    connect(enviar, &QPushButton::clicked, this, [this] { TransmiteContingenciaPendente(); });
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnContingencia);
    botoes->addWidget(enviar);
    botoes->addStretch(1);
    grade->addLayout(botoes, 1, 0, 1, 2);

    dbgContingencia = CriaGrade("dbgContingencia", {QStringLiteral("Entrada"), QStringLiteral("Saída"),
                                                    QStringLiteral("Motivo"), QStringLiteral("Funcionário"),
                                                    QStringLiteral("Terminal")});
    dbgContingencia->setColumnWidth(0, 140);
    dbgContingencia->setColumnWidth(1, 140);
    dbgContingencia->setColumnWidth(2, 320);
    dbgContingencia->setColumnWidth(3, 160);
    grade->addWidget(dbgContingencia, 2, 0, 1, 2);

    chkAutoContingencia = Nomeado(new QCheckBox(QStringLiteral("Habilitar autocontingência")), "chkAutoContingencia");
    grade->addWidget(chkAutoContingencia, 3, 0, 1, 2);
    auto *tempo = new QHBoxLayout;
    tempo->addWidget(new QLabel(QStringLiteral("Aguardar")));
    seTempoAutoContingencia = CaixaNumero("seTempoAutoContingencia", 15, 60);
    seTempoAutoContingencia->setSingleStep(5);
    // QSpinBox does not expose its editor publicly, so it is looked up among the children.
    if (auto *texto = seTempoAutoContingencia->findChild<QLineEdit *>())
        texto->setReadOnly(true); // only the arrows change it
    tempo->addWidget(seTempoAutoContingencia);
    tempo->addWidget(new QLabel(QStringLiteral("minutos para sair da autocontingência")));
    tempo->addStretch(1);
    grade->addLayout(tempo, 4, 0, 1, 2);
    grade->setRowStretch(2, 1);
    // Runs last because findChildren finds just the buttons already parented to the page through
    // the layouts. It keeps Enter in the window from pressing one of them.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// The two options come from the values passed in; the situation and the list of periods come from
// the database.
void TPaginaContingencia::Carrega(const TValoresConfiguracao &v)
{
    chkAutoContingencia->setChecked(v.ligado(QStringLiteral("NFCE_AUTOCONTINGENCIA")));
    seTempoAutoContingencia->setValue(v.inteiro(QStringLiteral("NFCE_TEMPO_AUTOCONTINGENCIA")));
    AtualizaSituacaoContingencia();
}

// Stores just the two automatic contingency options. Entering and leaving contingency is not part
// of a save: AlternaContingencia acts at once.
void TPaginaContingencia::Grava(TValoresConfiguracao &v)
{
    v.liga(QStringLiteral("NFCE_AUTOCONTINGENCIA"), chkAutoContingencia->isChecked());
    v.define(QStringLiteral("NFCE_TEMPO_AUTOCONTINGENCIA"), QString::number(seTempoAutoContingencia->value()));
}

// Does nothing while the option is off. A failure to record the use is reported here and goes no
// further, so the caller carries on.
void TPaginaContingencia::AposGravar()
{
    if (!chkAutoContingencia->isChecked())
        return;
    // The automatic contingency's first use is recorded once (trec153_NFCe_Contingencia_Automatica).
    try {
        if (!shared::RecursoJaUsado(m_contexto.conexao, 153))
            shared::RegistraUsoRecurso(33, 153, 1);
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
}

// Reloads the current contingency's ID and the periods of this station, then sets the label and
// button from the result. Called on loading and after each attempt to enter or leave.
void TPaginaContingencia::AtualizaSituacaoContingencia()
{
    dbgContingencia->setRowCount(0);
    try {
        m_idContingencia = TContingencia::IDContingencia(m_contexto.conexao, serialEstacao);
        int linha = 0;
        const auto hora = [](const QDateTime &d) {
            // A period without a valid exit time shows a blank "Saída".
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
        };
        for (const TPeriodoContingencia &p :
             TConsultasConfiguracoes(m_contexto.conexao).PeriodosContingencia(serialEstacao))
            MostraLinhaGrade(dbgContingencia, linha++,
                             {hora(p.entrada), hora(p.saida), p.motivo, p.funcionario,
                              p.todosTerminais ? QStringLiteral("Todos") : QStringLiteral("Este terminal")});
        // Selects the last period returned; with no periods nothing is selected.
        if (linha > 0)
            dbgContingencia->setCurrentCell(linha - 1, 0);
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
    // Outside the try, so the label and button are still set when the query fails.
    const bool em = EmContingencia();
    lbSituacao->setText(em ? QStringLiteral("Emissão em contingência off-line") : QStringLiteral("Emissão normal"));
    // name() gives the colour as "#rrggbb", here "#918600" for the olive, the form a style sheet
    // accepts.
    lbSituacao->setStyleSheet(QStringLiteral("color: %1;").arg((em ? kOliva : kVerde).name()));
    btnContingencia->setText(em ? QStringLiteral("Sair da Contingência") : QStringLiteral("Iniciar Contingência"));
}

// Leaving passes false just to fill the parameter, which AlternaContingencia reads when entering.
// popup returns at once; the choice arrives later through the menu's actions.
void TPaginaContingencia::btnContingenciaClick()
{
    if (EmContingencia())
        AlternaContingencia(false);
    else
        m_menu->popup(QCursor::pos());
}

// Refuses by throwing, not by returning false: each normal return gives true, and
// AlternaContingencia ignores the value. With an expiry on the 20th, the 15th passes silently, the
// 16th to the 20th warn, and the 21st throws.
bool TPaginaContingencia::verificaCertificado()
{
    const QDate vencimento = vencimentoCertificado ? vencimentoCertificado() : QDate();
    // An unknown expiry date does not block contingency.
    if (!vencimento.isValid())
        return true;
    const QDate hojeData = hoje();
    // The expiry day itself still counts as valid. toStdString encodes the text as UTF-8, matching
    // the fromUtf8 in the handler that shows it.
    if (vencimento < hojeData)
        throw std::runtime_error(
            QStringLiteral("O sistema identificou que seu certificado digital está vencido, não sendo possível "
                           "entrar em contingência. Data de validade do certificado: %1.\r\rEntre em contato com a "
                           "certificadora e providencie a atualização ou compra de outro certificado.")
                .arg(dataBr(vencimento))
                .toStdString());
    // Warns during the last five days, expiry day included, and then lets the operation go on.
    if (hojeData > vencimento.addDays(-5))
        shared::MostraMensagem(
            QStringLiteral("O sistema identificou que seu certificado possui a data de vencimento dia %1.\r\rApós "
                           "essa data não será possível assinar a NFCe com esse certificado ou enviar NFCe feita em "
                           "contingência.\r\rEntre em contato com a certificadora e providencie a atualização ou "
                           "compra de outro certificado.")
                .arg(dataBr(vencimento)),
            platform::MessageKind::Warning);
    return true;
}

void TPaginaContingencia::AlternaContingencia(bool porCaixa)
{
    // Taken before anything changes, because the final call must report which way the switch went,
    // not the state after it.
    const bool saindo = EmContingencia();
    if (!saindo) {
        try {
            // Comes before the form, so an expired certificate ends in the handler below without
            // the form being shown.
            verificaCertificado();
            TFormContingencia f(m_contexto.conexao, this);
            // The form needs the scope, the employee and the station's serial before it is shown.
            f.FContingenciaPorCaixa = porCaixa;
            f.idFuncionario = m_contexto.campos.idFuncionarioAtual;
            f.serialEstacao = serialEstacao;
            exibeDialogo(f);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
    } else {
        // Declining returns straight away, with no refresh and no call to verificaContingencia.
        if (shared::CaixaMensagem(QStringLiteral("Você está optando por sair do modo de contingência off-line e "
                                                 "retornar a emissão normal da NFC-e. Deseja prosseguir?"),
                                  QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
            return;
        try {
            // A false result is not treated as an error; the user is told that emission is already
            // normal.
            if (!TConsultasConfiguracoes(m_contexto.conexao).EncerraContingencia(m_idContingencia))
                shared::MostraMensagem(QStringLiteral("Você já está no modo de emissão normal."),
                                       platform::MessageKind::Information);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
        TransmiteContingenciaPendente();
    }
    // Refreshes first, so verificaContingencia runs when the page already shows the new state.
    // When entering, this happens even if the form was cancelled or the certificate refused.
    AtualizaSituacaoContingencia();
    if (verificaContingencia)
        verificaContingencia(saindo);
}

// Reached from its own button and after leaving contingency; the user is asked first in both
// cases.
void TPaginaContingencia::TransmiteContingenciaPendente()
{
    if (shared::CaixaMensagem(QStringLiteral("Atenção!\r\rAs notas fiscais geradas em modo de contingência off-line "
                                             "devem ser transmitidas à SEFAZ em até 24hrs após seu lançamento!\r"
                                             "Deseja transmitir agora?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    try {
        if (enviaNotasContingencia)
            enviaNotasContingencia();
    } catch (const std::exception &e) {
        // Shown here and not passed on, so AlternaContingencia still reaches its refresh after a
        // failed transmission.
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
}

} // namespace tavil::pos
