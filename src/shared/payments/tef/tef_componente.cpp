/*
 * Builds the list of gestores once, keeps one of them current in m_atual and forwards the TEF
 * operations to it. Methods that take a gp switch the current gestor first, so naming a kind also
 * affects the calls that follow. Inicializar checks the host's handlers and the backup folder
 * before it starts a gestor. Common settings are pushed down to the gestores by the setters. The
 * message services share the two display start times and the keyboard-block flag, which is why
 * their order of steps matters.
 */
#include "shared/payments/tef/tef_componente.h"

#include <chrono>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>

#include "platform/core/format.h"
#include "platform/core/sleeper.h"
#include "shared/payments/tef/tef_clisitef.h"

namespace tavil::shared::tef {

namespace {

// The static inside the function is constructed on first use and shared by all components in the
// process. While it holds an empty function, Relogio uses the steady clock.
std::function<qint64()> &RelogioInstalado()
{
    static std::function<qint64()> relogio;
    return relogio;
}

struct Tipo
{
    TFscTEFDTipo tipo;
    const char *nome;
};

// The gestores in list order.
const Tipo kGestores[] = {{gpPayGo, "PayGo"},
                          {gpPayGoWeb, "PayGoWeb"},
                          {gpTefDial, "TEF_DIAL"},
                          {gpTefAuttar, "Auttar"},
                          {gpTefDisc, "TEF_DISC"},
                          {gpHiperTef, "HiperTEF"},
                          {gpCliSiTef, "CliSiTef"},
                          {gpVeSPague, "VeSPague"},
                          {gpTefGpu, "GPU"},
                          {gpBanese, "Banese"},
                          {gpGoodCard, "GoodCard"},
                          {gpFoxWin, "FoxWin"},
                          {gpCliDTEF, "CliDTEF"},
                          {gpPetrocard, "PetroCard"},
                          {gpCrediShop, "CrediShop"},
                          {gpTicketCar, "TicketCar"},
                          {gpConvCard, "ConvCard"},
                          {gpCappta, "Cappta"},
                          {gpCliSiTefModular, "CliSiTefModular"},
                          {gpTefDirecao, "Direcao"},
                          {gpTefDialScopeGetcard, "DialScopeGetcard"},
                          {gpTefElgin, "Elgin"}};

} // namespace

// Walks kGestores in order, so m_gestores has the order of the table. Dial and CliSiTef get
// classes of their own, the rest the base class with its kind and name.
TFscTEFD::TFscTEFD()
{
    // The program goes with an empty argument list, so a path with spaces stays one program name
    // and is not split into arguments.
    IniciaPrograma = [](const QString &programa) { return QProcess::startDetached(programa, {}); };
    for (const Tipo &t : kGestores) {
        std::unique_ptr<TFscTEFDClass> g;
        if (t.tipo == gpTefDial)
            g = std::make_unique<TFscTEFDDial>(this);
        else if (t.tipo == gpCliSiTef)
            g = std::make_unique<TFscTEFDCliSiTef>(this);
        else
            g = std::make_unique<TFscTEFDClass>(this, t.tipo, QLatin1String(t.nome));
        // Taken before the move below, since g is null after it. The object keeps its address, so
        // the raw pointer stays good while m_gestores holds it.
        if (t.tipo == gpTefDial)
            m_dial = g.get();
        m_gestores.push_back(std::move(g));
    }
    // m_atual needs a target before anything else runs, because GravaLog and the forwarding
    // methods dereference it directly. m_gpAtual stands at gpNenhum here so that SetGPAtual sees a
    // change and does its work.
    m_atual = m_gestores.front().get();
    m_gpAtual = gpNenhum;
    SetGPAtual(gpPayGo);
}

TFscTEFD::~TFscTEFD() = default;

// Only the difference between two readings has a meaning, as the starting point of the steady
// clock is unspecified.
qint64 TFscTEFD::Relogio()
{
    if (RelogioInstalado())
        return RelogioInstalado()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Returns the clock installed before, so the caller can put it back when done. An empty function
// brings back the steady clock.
std::function<qint64()> TFscTEFD::DefineRelogio(std::function<qint64()> relogio)
{
    std::function<qint64()> anterior = std::move(RelogioInstalado());
    RelogioInstalado() = std::move(relogio);
    return anterior;
}

// Sleeps first and processes events afterwards, so handlers of the host can run inside this call
// and re-enter the component. Without an application object it is a plain sleep.
void TFscTEFD::Pausa(int ms)
{
    platform::sleepFor(std::chrono::milliseconds(ms));
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Answers null when no gestor reports this kind. The pointer stays owned by m_gestores.
TFscTEFDClass *TFscTEFD::Gestor(TFscTEFDTipo tipo) const
{
    for (const auto &g : m_gestores)
        if (g->Tipo() == tipo)
            return g.get();
    return nullptr;
}

// gpNenhum changes only the recorded kind: m_atual keeps the last gestor, so the forwarding
// methods still have a target. Going from gpPayGo to gpNenhum, GPAtual answers gpNenhum while
// TEF() still gives the PayGo gestor.
void TFscTEFD::SetGPAtual(TFscTEFDTipo tipo)
{
    if (tipo == m_gpAtual)
        return;
    if (tipo != gpNenhum)
        if (TFscTEFDClass *g = Gestor(tipo))
            m_atual = g;
    m_gpAtual = tipo;
}

void TFscTEFD::GravaLog(const QString &texto)
{
    m_atual->GravaLog(texto);
}

// The pending answers were collected under the old value, so a change is refused while the list
// holds any. Setting the present value again passes quietly even then. The two setters below
// follow the same rule.
void TFscTEFD::SetMultiplosCartoes(bool v)
{
    if (v == m_multiplosCartoes)
        return;
    if (m_pendentes.Count() > 0)
        throw EFscTEFDErro(
            QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"MultiplosCartoes\""));
    m_multiplosCartoes = v;
}

void TFscTEFD::SetAutoEfetuarPagamento(bool v)
{
    if (v == m_autoEfetuarPagamento)
        return;
    if (m_pendentes.Count() > 0)
        throw EFscTEFDErro(
            QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"AutoEfetuarPagamento\""));
    m_autoEfetuarPagamento = v;
}

void TFscTEFD::SetAutoFinalizarCupom(bool v)
{
    if (v == m_autoFinalizarCupom)
        return;
    if (m_pendentes.Count() > 0)
        throw EFscTEFDErro(
            QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"AutoFinalizarCupom\""));
    m_autoFinalizarCupom = v;
}

// Overwrites the flag in every gestor, unlike SetNumVias and SetArqLOG, which respect a value set
// on one gestor alone.
void TFscTEFD::SetAutoAtivarGP(bool v)
{
    m_autoAtivarGP = v;
    for (const auto &g : m_gestores)
        g->AutoAtivarGP = v;
}

// A gestor follows the component while it still holds the component's old value. With the common
// number at 2 and one gestor set to 1, a change to 3 gives 3 to those at 2 and leaves the 1 alone.
void TFscTEFD::SetNumVias(int v)
{
    for (const auto &g : m_gestores)
        if (g->NumVias() == m_numVias)
            g->SetNumVias(v);
    // Stored after the loop, which compares with the old value; stored earlier, the gestores
    // holding the old number would no longer match.
    m_numVias = v;
}

void TFscTEFD::SetEsperaSTS(int v)
{
    for (const auto &g : m_gestores)
        if (g->EhTXT() && g->EsperaSTS == m_esperaSTS)
            g->EsperaSTS = v;
    m_esperaSTS = v;
}

// Accepts 10 to 500 milliseconds, both ends included; outside that it raises and keeps the old
// value. The number paces the loop in AguardarTempoMinimoDeExibicao, and so also how long events
// wait there to be processed.
void TFscTEFD::SetEsperaSleep(int v)
{
    if (v == m_esperaSleep)
        return;
    if (v < 10)
        throw EFscTEFDErro(QStringLiteral("Valor mínimo de EsperaSleep deve ser: 10"));
    if (v > 500)
        throw EFscTEFDErro(QStringLiteral("Valor máximo de EsperaSleep deve ser: 500"));
    m_esperaSleep = v;
}

// Worked out on first use and then kept. A program started as /opt/loja/caixa gives /opt/loja/TEF;
// without arguments the current directory takes the place of the program's folder. Nothing is
// created here, Inicializar does that.
QString TFscTEFD::PathBackup()
{
    if (m_pathBackup.isEmpty()) {
        const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
        const QString programa = args.isEmpty() ? QString() : QFileInfo(args.first()).absolutePath();
        m_pathBackup = (programa.isEmpty() ? QDir::currentPath() : programa) + QStringLiteral("/TEF");
    }
    return m_pathBackup;
}

// An empty text clears the kept path, so the next PathBackup call works out the default again.
void TFscTEFD::SetPathBackup(const QString &v)
{
    if (v == m_pathBackup)
        return;
    if (Inicializado(gpNenhum))
        throw EFscTEFDErro(QStringLiteral("PathBackup não pode ser modificado com o FscTEFD Inicializado"));
    // One trailing separator is dropped, so /dados/tef/ becomes /dados/tef. A lone / is kept,
    // since chopping it would leave the empty text that means the default.
    QString p = QDir::fromNativeSeparators(v.trimmed());
    if ((p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))) && p.size() > 1)
        p.chop(1);
    m_pathBackup = p;
}

void TFscTEFD::SetArqLOG(const QString &v)
{
    for (const auto &g : m_gestores)
        if (g->ArqLOG == m_arqLOG)
            g->ArqLOG = v;
    m_arqLOG = v;
}

// The state is stored before the event is raised, so a handler that reads EstadoReq sees the new
// value. SetEstadoResp works alike.
void TFscTEFD::SetEstadoReq(TFscTEFDReqEstado e)
{
    if (e == m_estadoReq)
        return;
    m_estadoReq = e;
    if (OnMudaEstadoReq)
        OnMudaEstadoReq(e);
}

void TFscTEFD::SetEstadoResp(TFscTEFDRespEstado e)
{
    if (e == m_estadoResp)
        return;
    m_estadoResp = e;
    if (OnMudaEstadoResp)
        OnMudaEstadoResp(e);
}

// The handlers are checked first, so a missing one raises before the disk or a gestor is touched.
// With a kind, that gestor alone is started and enabled, and its failure goes to the caller. With
// gpNenhum the enabled gestores are tried in turn and their failures gathered into one error.
void TFscTEFD::Inicializar(TFscTEFDTipo gp)
{
    if (!OnExibeMsg)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnExibeMsg\" não programado"));
    if (!OnComandaECF)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnComandaECF\" não programado"));
    if (gp == gpCliSiTef && !OnAguardaResp)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnAguardaResp\" não programado"));
    if (!OnComandaECFAbreVinculado)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnComandaECFAbreVinculado\" não programado"));
    if (!OnComandaECFImprimeVia)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnComandaECFImprimeVia\" não programado"));
    if (!OnInfoECF)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnInfoECF\" não programado"));
    const QString pasta = PathBackup();
    if (!QFileInfo(pasta).isDir()) {
        QDir().mkpath(pasta);
        // Applies to a folder just created; the permissions of one that already existed stay as
        // they were.
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // This second test decides: it catches a failed creation as well as a plain file standing at
    // that path.
    if (!QFileInfo(pasta).isDir())
        throw EFscTEFDErro(QStringLiteral("Diretório de Backup não existente:\r\n") + pasta);
    // VeSPague, Banese and TEF Direção talk through their makers' client libraries, which exist only for
    // Windows: asked for by name, they are refused rather than initialised empty.
    if (gp == gpVeSPague || gp == gpBanese || gp == gpCliDTEF)
        throw EFscTEFDErro(QStringLiteral("Ainda não disponível nesta versão"));
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        try {
            m_atual->SetInicializado(true);
        } catch (...) {
            // Habilitado is set further down and is not reached on this path, so a failed start
            // does not enable the gestor.
            m_atual->SetInicializado(false);
            throw;
        }
        m_atual->Habilitado = true;
        return;
    }
    QString erros;
    for (const auto &g : m_gestores) {
        if (!g->Habilitado)
            continue;
        try {
            g->SetInicializado(true);
        } catch (const std::exception &e) {
            // One failing gestor does not stop the others. Those that did start stay started, even
            // though the method raises at the end.
            g->SetInicializado(false);
            const auto *tef = dynamic_cast<const EFscTEFErro *>(&e);
            erros += (tef ? tef->mensagem() : QString::fromUtf8(e.what())) + QStringLiteral("\r\n");
        }
    }
    if (!erros.isEmpty())
        throw EFscTEFDErro(erros);
}

// Habilitado is left as it is, so a later Inicializar without a kind starts the gestor again.
void TFscTEFD::DesInicializar(TFscTEFDTipo gp)
{
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        m_atual->SetInicializado(false);
        return;
    }
    for (const auto &g : m_gestores)
        if (g->Habilitado)
            g->SetInicializado(false);
}

// A query with a side effect: a named kind becomes the current gestor. With gpNenhum it answers
// for the current one, not for the whole list.
bool TFscTEFD::Inicializado(TFscTEFDTipo gp)
{
    if (gp != gpNenhum)
        SetGPAtual(gp);
    return m_atual->Inicializado();
}

void TFscTEFD::AtivarGP(TFscTEFDTipo gp)
{
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        m_atual->AtivarGP();
        return;
    }
    for (const auto &g : m_gestores)
        if (g->Habilitado)
            g->AtivarGP();
}

// Here, as in ADM, gpNenhum means the current gestor, whereas AtivarGP, Inicializar and
// DesInicializar take it as all the enabled ones.
void TFscTEFD::ATV(TFscTEFDTipo gp)
{
    if (gp != gpNenhum)
        SetGPAtual(gp);
    m_atual->ATV();
}

bool TFscTEFD::ADM(TFscTEFDTipo gp)
{
    if (gp != gpNenhum)
        SetGPAtual(gp);
    return m_atual->ADM();
}

// The transaction methods take no kind and go to whatever gestor was selected last. The loops over
// pending answers change that selection, so select the gestor again after them.
bool TFscTEFD::CRT(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado, int moeda)
{
    return m_atual->CRT(valor, indiceFPG_ECF, documentoVinculado, moeda);
}

bool TFscTEFD::CHQ(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
                   const QString &cmc7, QChar tipoPessoa, const QString &documentoPessoa,
                   TDateTime dataCheque, const QString &banco, const QString &agencia,
                   const QString &agenciaDC, const QString &conta, const QString &contaDC,
                   const QString &cheque, const QString &chequeDC, const QString &compensacao)
{
    return m_atual->CHQ(valor, indiceFPG_ECF, documentoVinculado, cmc7, tipoPessoa, documentoPessoa,
                        dataCheque, banco, agencia, agenciaDC, conta, contaDC, cheque, chequeDC, compensacao);
}

bool TFscTEFD::CNC(const QString &rede, const QString &nsu, TDateTime dataHoraTransacao, Currency valor,
                   const QString &codigoAutorizacaoTransacao)
{
    return m_atual->CNC(rede, nsu, dataHoraTransacao, valor, codigoAutorizacaoTransacao);
}

void TFscTEFD::CNF(const QString &rede, const QString &nsu, const QString &finalizacao,
                   const QString &documentoVinculado)
{
    m_atual->CNF(rede, nsu, finalizacao, documentoVinculado);
}

void TFscTEFD::NCN(const QString &rede, const QString &nsu, const QString &finalizacao, Currency valor,
                   const QString &documentoVinculado)
{
    m_atual->NCN(rede, nsu, finalizacao, valor, documentoVinculado);
}

bool TFscTEFD::PRE(Currency valor, const QString &documentoVinculado, int moeda)
{
    return m_atual->PRE(valor, documentoVinculado, moeda);
}

bool TFscTEFD::CDP(const QString &entidadeCliente, QString &resposta)
{
    // Cleared first, so that a gestor that writes nothing leaves an empty answer instead of the
    // caller's old text.
    resposta.clear();
    return m_atual->CDP(entidadeCliente, resposta);
}

void TFscTEFD::ExibirMensagemPinPad(const QString &msgPinPad)
{
    m_atual->ExibirMensagemPinPad(msgPinPad);
}

// Whole seconds are compared: with the minimum at 5, a wait of 4999 ms goes on and one of 5000 ms
// ends. If the time has already passed it returns at once, without a pause.
void TFscTEFD::AguardarTempoMinimoDeExibicao(qint64 inicioMs)
{
    for (;;) {
        const qint64 passados = Relogio() - inicioMs;
        if (passados / 1000 >= EsperaMinimaMensagemFinal)
            break;
        GravaLog(m_atual->Name() + QStringLiteral(" AguardarTempoMinimoDeExibicao: ") +
                 platform::FormatFloat(QStringLiteral("###.##"), double(passados) / 1000.0) +
                 QStringLiteral(" segundos"));
        if (OnAguardaResp) {
            bool interromper = false;
            OnAguardaResp(QStringLiteral("TempoMinimoMensagemFinal"), int(passados / 1000), interromper);
        }
        Pausa(m_esperaSleep);
    }
}

// Customer and operator messages each remember when the last kept one was shown, and the next
// message on that side first waits out its minimum time. Operations other than opmExibirMsgCliente
// use the operator's time. The result stays mrNone unless the handler sets it.
int TFscTEFD::DoExibeMsg(TFscTEFDOperacaoMensagem operacao, const QString &mensagem, bool manterTempoMinimo)
{
    GravaLog(m_atual->Name() + QStringLiteral(" DoExibeMsg: Oper: ") +
             QLatin1String(NomeOperacaoMensagem(operacao)) + QStringLiteral(" Mensagem: ") + mensagem);
    qint64 &inicio = operacao == opmExibirMsgCliente ? m_inicioMsgCliente : m_inicioMsgOperador;
    // The start is stored as the clock reading plus one, so that 0 can mean none kept. A message
    // shown at reading 0 is stored as 1, passes this test, and the one is taken off again.
    if (inicio > 0)
        AguardarTempoMinimoDeExibicao(inicio - 1);
    if (operacao == opmOK || operacao == opmYesNo || operacao == opmDestaqueVia)
        RestaurarFocoAplicacao();
    // These two kinds need an answer from the operator, so the block is lifted around the handler.
    // The flag is read beforehand because BloquearMouseTeclado changes m_tecladoBloqueado.
    const bool desbloqueia = m_tecladoBloqueado && (operacao == opmOK || operacao == opmYesNo);
    if (desbloqueia)
        BloquearMouseTeclado(false);
    int resultado = mrNone;
    if (OnExibeMsg)
        OnExibeMsg(operacao, mensagem, resultado);
    if (desbloqueia)
        BloquearMouseTeclado(true);
    inicio = manterTempoMinimo ? Relogio() + 1 : 0;
    return resultado;
}

void TFscTEFD::DoExibeQRCode(const QString &dados)
{
    if (OnExibeQRCode)
        OnExibeQRCode(dados);
    else
        DoExibeMsg(opmExibirMsgCliente, QStringLiteral("QRCODE=") + dados);
}

// The host's handler shields and grabs the program's own windows; without one nothing is blocked (a
// program blocks only its own windows, never the whole desktop).
void TFscTEFD::BloquearMouseTeclado(bool bloqueia)
{
    // Set even without a handler, since DoExibeMsg relies on it to know whether a block has to be
    // lifted and restored.
    m_tecladoBloqueado = bloqueia;
    GravaLog(QStringLiteral("BloquearMouseTeclado: ") +
             (bloqueia ? QStringLiteral("SIM") : QStringLiteral("NAO")));
    bool tratado = false;
    if (OnBloqueiaMouseTeclado)
        OnBloqueiaMouseTeclado(bloqueia, tratado);
    // Keys typed during the block are dropped on release, before they can reach the next dialog as
    // an answer.
    if (!bloqueia)
        LimparTeclado();
}

// Unless the host cleared it, every key still queued for this thread's windows is dropped unread.
void TFscTEFD::LimparTeclado()
{
    bool tratado = false;
    if (OnLimpaTeclado)
        OnLimpaTeclado(tratado);
    if (tratado || !QCoreApplication::instance())
        return;
    for (QEvent::Type tipo :
         {QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride, QEvent::Shortcut})
        QCoreApplication::removePostedEvents(nullptr, tipo);
}

// Unless the host brought itself forward, the program's active window (the one with the focus, else the
// modal one, else the last visible window opened; a hidden window never) is raised and activated.
void TFscTEFD::RestaurarFocoAplicacao()
{
    bool tratado = false;
    if (OnRestauraFocoAplicacao)
        OnRestauraFocoAplicacao(tratado);
    // The window functions below need a QGuiApplication, so a console program leaves here. The
    // cast also gives null when there is no application object.
    if (tratado || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QWindow *janela = QGuiApplication::focusWindow();
    if (!janela || !janela->isVisible())
        janela = QGuiApplication::modalWindow();
    if (!janela) {
        const QWindowList janelas = QGuiApplication::topLevelWindows();
        for (auto it = janelas.crbegin(); it != janelas.crend() && !janela; ++it)
            if ((*it)->isVisible() && (*it)->type() != Qt::ToolTip && (*it)->type() != Qt::Popup &&
                (*it)->type() != Qt::Tool)
                janela = *it;
    }
    if (janela) {
        janela->raise();
        janela->requestActivate();
    }
}

// An empty name is ignored, so answers without a file can pass. What counts is whether the file
// remains: one that did not exist is no error.
void TFscTEFD::ApagarArquivoConferido(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return;
    QFile::remove(arquivo);
    if (QFile::exists(arquivo))
        throw EFscTEFArquivo(QStringLiteral("Erro ao apagar o arquivo:\r\n") + arquivo);
}

} // namespace tavil::shared::tef
