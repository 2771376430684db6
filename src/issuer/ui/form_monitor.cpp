/*
 * Polls for the day's pending invoices at a chosen interval and passes those ready to emit to
 * m_processamento. Checking chkMonitorar starts two timers, one for the next cycle and one for the
 * countdown label. A cycle stops its timer, queries the list and starts the processing, whose
 * signals feed the log and whose Fim leads to fimCiclo, which starts the timer again. m_emCiclo
 * keeps cycles from overlapping, and m_fechar remembers a close request until the running cycle
 * has ended.
 */
#include "issuer/ui/form_monitor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/db/connection.h"

namespace tavil::issuer {

namespace {

// Default timer, built on QTimer. It repeats until Para is called, so an owner that wants a single
// shot must stop it in Disparo.
class TemporizadorQt : public TTemporizador
{
public:
    explicit TemporizadorQt(QObject *dono) : m_timer(dono)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Disparo is assigned after construction; a tick without a handler does nothing.
            if (Disparo)
                Disparo();
        });
    }
    void Inicia(int ms) override { m_timer.start(ms); }
    void Para() override { m_timer.stop(); }
    bool Ativo() const override { return m_timer.isActive(); }

private:
    // A member that also has a QObject parent: this object must be destroyed before dono deletes
    // its children, or the timer would be deleted twice.
    QTimer m_timer;
};

// The one factory slot shared by all monitor windows, created on first use and empty until
// DefineFabricaTemporizador fills it.
FabricaTemporizador &fabrica()
{
    static FabricaTemporizador f;
    return f;
}

std::unique_ptr<TTemporizador> novoTemporizador(QObject *dono)
{
    if (fabrica())
        return fabrica()(dono);
    return std::make_unique<TemporizadorQt>(dono);
}

void cor(QLabel *l, const char *cor)
{
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(cor)));
}

} // namespace

// After the swap f holds the previous factory, so the caller can keep it and put it back later.
// Windows already built keep the timers they have.
FabricaTemporizador DefineFabricaTemporizador(FabricaTemporizador f)
{
    std::swap(fabrica(), f);
    return f;
}

TFormMonitor::TFormMonitor(platform::db::Connection &conexao, QString ambiente, QString pastaXml,
                           QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_ambiente(std::move(ambiente)),
      m_processamento(std::make_unique<TProcessamentoNFe>(conexao.params(), std::move(pastaXml), true))
{
    setObjectName(QStringLiteral("FormMonitor"));
    setWindowTitle(QStringLiteral("Monitor de NFe"));
    m_processamento->SoPendentes = true;
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Monitorar o envio de NFe"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto *texto =
        new QLabel(QStringLiteral("Este assistente irá monitorar a criação das Notas Fiscais, fará a "
                                  "criação do XML e a transmissão da NFe. \nDefina o tempo para "
                                  "verificação, e marque a opção abaixo."),
                   this);
    texto->setWordWrap(true);
    l->addWidget(texto);
    auto *intervalo = new QHBoxLayout;
    intervalo->addWidget(new QLabel(QStringLiteral("Efetuar a verificação a cada"), this));
    edtIntervalo = new QLineEdit(QStringLiteral("10"), this);
    edtIntervalo->setObjectName(QStringLiteral("edtIntervalo"));
    edtIntervalo->setMaxLength(2);
    edtIntervalo->setFixedWidth(40);
    edtIntervalo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), this));
    intervalo->addWidget(edtIntervalo);
    intervalo->addWidget(new QLabel(QStringLiteral("segundos."), this));
    intervalo->addStretch(1);
    l->addLayout(intervalo);
    chkMonitorar =
        new QCheckBox(QStringLiteral("Monitorar a criação de notas fiscais e efetuar a transmissão."), this);
    chkMonitorar->setObjectName(QStringLiteral("chkMonitorar"));
    l->addWidget(chkMonitorar);
    auto *estado = new QHBoxLayout;
    lblStatus = new QLabel(QStringLiteral("Desativado"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    cor(lblStatus, "red");
    lblNFeAtual = new QLabel(QStringLiteral("0000000000"), this);
    lblNFeAtual->setObjectName(QStringLiteral("lblNFeAtual"));
    cor(lblNFeAtual, "red");
    estado->addWidget(lblStatus);
    estado->addStretch(1);
    estado->addWidget(lblNFeAtual);
    l->addLayout(estado);
    auto *tempo = new QHBoxLayout;
    tempo->addWidget(new QLabel(QStringLiteral("Tempo restante para a próxima verificação,"), this));
    lblTempo = new QLabel(QStringLiteral("0"), this);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    tempo->addWidget(lblTempo);
    tempo->addWidget(new QLabel(QStringLiteral("segundos."), this));
    tempo->addStretch(1);
    l->addLayout(tempo);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    l->addWidget(memLog, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    bbtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bbtCancelar->setObjectName(QStringLiteral("bbtCancelar"));
    // Otherwise Enter in the interval field would press this button and close the window.
    bbtCancelar->setAutoDefault(false);
    botoes->addWidget(bbtCancelar);
    l->addLayout(botoes);

    m_timer = novoTemporizador(this);
    m_timer->Disparo = [this] { Timer1Timer(); };
    m_contagem = novoTemporizador(this);
    // From 3 the ticks show 2, 1 and 0, and the tick that reaches 0 stops the countdown. It only
    // drives the label; m_timer alone starts a cycle.
    m_contagem->Disparo = [this] {
        if (m_restante > 0)
            --m_restante;
        lblTempo->setText(QString::number(m_restante));
        if (m_restante <= 0)
            m_contagem->Para();
    };
    connect(chkMonitorar, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            bbtProcClick();
        else
            para();
    });
    connect(bbtCancelar, &QPushButton::clicked, this, &TFormMonitor::reject);
    TProcessamentoNFe *p = m_processamento.get();
    connect(p, &TProcessamentoNFe::Inicio, this,
            [this](int, int, const TLinhaNFe &linha) { mostraAtual(linha.numero); });
    connect(p, &TProcessamentoNFe::Concluida, this, [this](int, const TLinhaNFe &linha, TDesfechoEmissao d) {
        // Other outcomes write no line here; an emitted row with an empty status is logged as
        // lacking authorization.
        if (d == TDesfechoEmissao::Emitida)
            registra(QStringLiteral("NF-e %1: %2")
                         .arg(linha.numero)
                         .arg(linha.status.isEmpty() ? QStringLiteral("sem autorização")
                                                     : TextoStatusLinha(linha)));
    });
    connect(p, &TProcessamentoNFe::Mensagem, this, &TFormMonitor::registra);
    connect(p, &TProcessamentoNFe::Fim, this, [this] { fimCiclo(); });
    resize(560, 420);
}

TFormMonitor::~TFormMonitor() = default;

void TFormMonitor::registra(const QString &texto)
{
    memLog->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss ")) +
                            texto);
}

void TFormMonitor::mostraAtual(int numero)
{
    if (numero > 0) {
        // Zero-padded to ten digits: 123 becomes 0000000123.
        lblNFeAtual->setText(QStringLiteral("%1").arg(numero, 10, 10, QLatin1Char('0')));
        cor(lblNFeAtual, "green");
    } else {
        lblNFeAtual->setText(QStringLiteral("0000000000"));
        cor(lblNFeAtual, "red");
    }
}

void TFormMonitor::bbtProcClick()
{
    // an empty field counts as 0: the shortest interval
    lblTempo->setText(edtIntervalo->text().isEmpty() ? QStringLiteral("0") : edtIntervalo->text());
    m_restante = lblTempo->text().toInt();
    m_timer->Inicia(IntervaloMonitorMs(edtIntervalo->text()));
    lblStatus->setText(QStringLiteral("Ativado"));
    cor(lblStatus, "green");
    registra(QStringLiteral("Monitor ativado."));
    m_contagem->Inicia(1000);
}

// Stops the timers only. Documents already handed to m_processamento go on, and fimCiclo then
// finds the box unchecked and does not rearm.
void TFormMonitor::para()
{
    lblTempo->setText(QStringLiteral("0"));
    m_timer->Para();
    m_contagem->Para();
    lblStatus->setText(QStringLiteral("Desativado"));
    cor(lblStatus, "red");
    registra(QStringLiteral("Monitor desativado."));
}

void TFormMonitor::Timer1Timer()
{
    // Unchecking and rechecking the box during a cycle restarts m_timer. Its tick is then skipped,
    // without stopping the timer, until the cycle ends.
    if (m_emCiclo)
        return;
    // The interval counts from the end of one cycle to the start of the next, however long the
    // documents take.
    m_timer->Para();
    m_emCiclo = true;
    if (AoCiclo)
        AoCiclo();
    TListaNFe lista(m_conexao);
    lista.DefineAmbiente(m_ambiente);
    lista.Seleciona_NFe_PendentesDiaAtual();
    lista.BuscaMaisLinhas(-1);
    QList<TLinhaNFe> pendentes;
    for (const TLinhaNFe &l : lista.Linhas())
        if (LinhaParaEmitir(l))
            pendentes << l;
    // With nothing to emit, or if Processa does not start, the cycle ends here; otherwise Fim ends
    // it. One of the two must reach fimCiclo, or m_emCiclo stays true and later ticks are all
    // skipped.
    if (pendentes.isEmpty() || !m_processamento->Processa(pendentes))
        fimCiclo();
}

void TFormMonitor::fimCiclo()
{
    m_emCiclo = false;
    mostraAtual(0);
    if (m_fechar) {
        // Cleared first, because reject sets it again if processing is still under way.
        m_fechar = false;
        reject();
        return;
    }
    if (!chkMonitorar->isChecked())
        return;
    // The field is read again, so an interval edited during monitoring applies from the next
    // cycle.
    m_timer->Inicia(IntervaloMonitorMs(edtIntervalo->text()));
    lblTempo->setText(edtIntervalo->text().isEmpty() ? QStringLiteral("0") : edtIntervalo->text());
}

// Unchecking the box runs para through its toggled signal, so no new cycle is armed. During
// processing the window only asks for cancellation and stays open; fimCiclo calls this again, and
// that second pass runs AoFechar and closes.
void TFormMonitor::reject()
{
    chkMonitorar->setChecked(false);
    if (m_processamento->EmAndamento()) {
        // closes once the document in progress ended
        m_fechar = true;
        m_processamento->Cancela();
        return;
    }
    m_timer->Para();
    if (AoFechar)
        AoFechar();
    QDialog::reject();
}

// The window's close button takes the same path as Cancel, so it also waits for a running
// document.
void TFormMonitor::closeEvent(QCloseEvent *ev)
{
    ev->ignore();
    reject();
}

} // namespace tavil::issuer
