// The SAT component: driver choice, life, the command frame, the wait on the library and the log.
#include "pos/sat/sat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QThread>

#include "platform/core/cp1252.h"
#include "pos/sat/sat_extrato.h"

namespace tavil::pos::sat {

// A library call running on its worker thread; shared with it, so either side may end first.
struct TChamadaPendente
{
    std::mutex trava;
    std::condition_variable pronta;
    bool terminou = false;
    QByteArray resposta;
    std::exception_ptr erro;
};

TFscSAT::TFscSAT() : m_sat(std::make_unique<TFscSATClass>(*this)), m_vida(std::make_shared<TFscSAT *>(this))
{
    ConfigArquivos.Dono.CNPJEmitente = [this] { return Config.emit_CNPJ; };
    ConfigArquivos.Dono.NomeModelo = [this] { return GetNomeModeloCFe(); };
    ConfigArquivos.Dono.Agora = [this] { return Relogio(); };
    ConfigArquivos.Dono.OnCalcPath = [this](QString &pasta, const QString &cnpj, platform::TDateTime data) {
        if (OnCalcPath)
            OnCalcPath(pasta, cnpj, data);
    };
}

TFscSAT::~TFscSAT()
{
    m_vida.reset();
    if (m_extrato) {
        TFscSATExtratoClass *e = m_extrato;
        m_extrato = nullptr;
        e->setFscSAT(nullptr);
    }
    try {
        DesInicializar();
    } catch (...) {
    }
    m_sat.reset(); // the driver last: its destruction releases the library
}

void TFscSAT::setModelo(TFscSATModelo modelo)
{
    if (modelo == m_modelo)
        return;
    if (m_inicializado)
        throw EFscSATErro(QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
    if (modelo == TFscSATModelo::mfe_Integrador_XML && !m_integrador)
        throw EFscSATErro(QStringLiteral("Componente FscIntegrador não atribuido a FscSAT"));
    m_sat.reset();
    switch (modelo) {
    case TFscSATModelo::satDinamico_cdecl:
        m_sat = std::make_unique<TFscSATDinamico_cdecl>(*this);
        break;
    case TFscSATModelo::satDinamico_stdcall:
        m_sat = std::make_unique<TFscSATDinamico_stdcall>(*this);
        break;
    case TFscSATModelo::mfe_Integrador_XML:
        m_sat = std::make_unique<TFscSATMFe_integrador_XML>(*this);
        break;
    default:
        m_sat = std::make_unique<TFscSATClass>(*this);
        break;
    }
    m_modelo = modelo;
}

void TFscSAT::setNomeDLL(const QString &nome)
{
    if (nome == m_nomeDLL)
        return;
    QString n = nome.trimmed();
    if (n.isEmpty() || n.endsWith(QLatin1Char('/'))) {
        n += QStringLiteral("libsat.so");
    }
    m_nomeDLL = n;
}

void TFscSAT::setExtrato(TFscSATExtratoClass *extrato)
{
    if (extrato == m_extrato)
        return;
    TFscSATExtratoClass *anterior = m_extrato;
    m_extrato = nullptr;
    if (anterior)
        anterior->setFscSAT(nullptr);
    m_extrato = extrato;
    if (extrato)
        extrato->setFscSAT(this);
}

QByteArray TFscSAT::codigoDeAtivacao() const
{
    QByteArray chave;
    if (OnGetcodigoDeAtivacao)
        OnGetcodigoDeAtivacao(chave);
    return chave;
}

QByteArray TFscSAT::signAC() const
{
    QByteArray chave;
    if (OnGetsignAC)
        OnGetsignAC(chave);
    return chave;
}

void TFscSAT::setAguardando(bool valor, bool comEvento)
{
    const bool mudou = valor != m_aguardando;
    m_aguardando = valor;
    if (mudou && comEvento && OnAguardandoRespostaChange)
        OnAguardandoRespostaChange(*this);
}

void TFscSAT::Inicializar()
{
    if (m_inicializado)
        return;
    if (m_modelo == TFscSATModelo::satNenhum)
        throw EFscSATErro(QStringLiteral("Modelo de SAT não definido"));
    m_sat->Inicializar();
    DoLog(QStringLiteral("FscSAT.Inicializado"));
    m_inicializado = true;
    setAguardando(false, false);
    PrefixoCFe = QStringLiteral("CFe");
    if (Config.infCFe_versaoDadosEnt <= 0)
        Config.infCFe_versaoDadosEnt = VerificarVersaoSAT(0);
}

void TFscSAT::DesInicializar()
{
    if (!m_inicializado)
        return;
    m_sat->DesInicializar();
    DoLog(QStringLiteral("FscSAT.DesInicializado"));
    m_inicializado = false;
    Status.Clear();
    Resposta.Clear();
    Rede.Clear();
}

int TFscSAT::GerarnumeroSessao()
{
    int numero = int(QRandomGenerator::system()->bounded(999999));
    if (OnGetNumeroSessao)
        OnGetNumeroSessao(numero);
    m_numeroSessao = numero;
    return numero;
}

void TFscSAT::IniciaComando()
{
    VerificarRespostaAtrasada();
    if (!m_inicializado)
        throw EFscSATErro(QStringLiteral("FscSAT não foi inicializado corretamente"));
    if (m_aguardando)
        throw EFscSATErro(
            QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(m_numeroSessao));
    m_sessaoAVerificar = 0;
    GerarnumeroSessao();
    m_respostaComando.clear();
    QString linha = QStringLiteral("NumeroSessao: ") + QString::number(m_numeroSessao);
    if (!m_comandoLog.isEmpty())
        linha += QStringLiteral(" - Comando: ") + m_comandoLog;
    DoLog(linha);
    setAguardando(true, true);
}

QString TFscSAT::converteResposta(const QByteArray &bytes) const
{
    switch (Config.PaginaDeCodigo) {
    case 65001:
        return QString::fromUtf8(bytes);
    case 1252:
        return platform::fromCp1252(bytes);
    case 28591:
        return QString::fromLatin1(bytes);
    default: {
        if (Config.PaginaDeCodigo != 0) {
            // another Windows or DOS code page the device answers in (850, 1250 ...)
            QStringDecoder pagina(QByteArray("cp" + QByteArray::number(Config.PaginaDeCodigo)).constData());
            if (pagina.isValid())
                return pagina.decode(bytes);
        }
        // no conversion asked: the text as this system keeps text (UTF-8), else the Windows code page
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString texto = utf8.decode(bytes);
        return utf8.hasError() ? platform::fromCp1252(bytes) : texto;
    }
    }
}

QString TFscSAT::FinalizaComando(const QString &AResult)
{
    m_respostaComando = AResult;
    setAguardando(false, true);
    m_comandoLog.clear();
    QString linha = QStringLiteral("NumeroSessao: ") + QString::number(m_numeroSessao);
    if (!AResult.isEmpty())
        linha += QStringLiteral(" - Resposta:") + AResult;
    DoLog(linha);
    Resposta.setRetornoStr(AResult);

    const QString retorno = AResult;
    if (Resposta.numeroSessao != m_numeroSessao) {
        if (m_sessaoAVerificar >= 0 && Resposta.numeroSessao != m_sessaoAVerificar) {
            const QString m =
                QStringLiteral("ERRO: Sessao retornada pelo SAT [%1], diferente da enviada [%2].")
                    .arg(Resposta.numeroSessao)
                    .arg(m_numeroSessao);
            DoLog(QStringLiteral("   ") + m);
            if (ValidarNumeroSessaoResposta) {
                ++m_errosSessaoCount;
                if (m_errosSessaoCount > NumeroTentativasValidarSessao) {
                    m_errosSessaoCount = 0; // the next command starts with its own tries
                    throw EFscSATErro(m);
                }
                const int consultar = m_sessaoAVerificar != 0 ? m_sessaoAVerificar : m_numeroSessao;
                DoLog(QStringLiteral("   Consultando Sessao [%1], tentativa: %2")
                          .arg(consultar)
                          .arg(m_errosSessaoCount));
                ConsultarNumeroSessao(consultar);
                return retorno;
            }
        } else if (m_sessaoAVerificar > 0) {
            DoLog(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(Resposta.numeroSessao));
        }
    } else if (Resposta.codigoDeRetorno == 11003 && m_sessaoAVerificar > 0 && m_errosSessaoCount > 0) {
        m_errosSessaoCount = 0;
        throw EFscSATErro(QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(m_sessaoAVerificar));
    }
    m_errosSessaoCount = 0;
    if (OnMensagemSEFAZ && (Resposta.codigoSEFAZ > 0 || !Resposta.mensagemSEFAZ.isEmpty()))
        OnMensagemSEFAZ(Resposta.codigoSEFAZ, Resposta.mensagemSEFAZ);
    return retorno;
}

void TFscSAT::DoLog(const QString &AString)
{
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(AString, tratado);
    if (tratado || ArqLOG.isEmpty())
        return;
    const QByteArray linha = (QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy HH:mm:ss:zzz")) +
                              QStringLiteral(" - ") + AString + QStringLiteral("\r\n"))
                                 .toUtf8();
    // created readable and writable by its owner only; a failure to write is ignored
    const int fd =
        ::open(QFile::encodeName(ArqLOG).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600); // also a file an earlier run left open to others
    qsizetype feito = 0;
    while (feito < linha.size()) {
        const ssize_t n = ::write(fd, linha.constData() + feito, size_t(linha.size() - feito));
        if (n <= 0)
            break;
        feito += n;
    }
    ::close(fd);
}

QString TFscSAT::esperaChamada(TChamadaSAT chamada, bool &semResposta)
{
    semResposta = false;
    if (!m_sat->ChamadaEmSegundoPlano())
        return converteResposta(chamada());
    auto pendente = std::make_shared<TChamadaPendente>();
    std::weak_ptr<TFscSAT *> vida = m_vida;
    std::thread([pendente, chamada = std::move(chamada), vida] {
        QByteArray r;
        std::exception_ptr erro;
        try {
            r = chamada();
        } catch (...) {
            erro = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> trava(pendente->trava);
            pendente->resposta = r;
            pendente->erro = erro;
            pendente->terminou = true;
        }
        pendente->pronta.notify_all();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [vida] {
                    if (const auto v = vida.lock())
                        (*v)->VerificarRespostaAtrasada();
                },
                Qt::QueuedConnection);
        }
    }).detach();

    QCoreApplication *app = QCoreApplication::instance();
    const bool pintar = app && QThread::currentThread() == app->thread();
    const auto limite = std::chrono::steady_clock::now() + TempoLimiteResposta;
    std::unique_lock<std::mutex> trava(pendente->trava);
    while (!pendente->terminou && std::chrono::steady_clock::now() < limite) {
        if (pintar) {
            trava.unlock();
            // the window stays painted; the keyboard and mouse wait for the answer
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            trava.lock();
        }
        pendente->pronta.wait_for(trava, std::chrono::milliseconds(20));
    }
    if (!pendente->terminou) {
        trava.unlock();
        semResposta = true;
        m_atrasada = pendente;
        return QString();
    }
    if (pendente->erro)
        std::rethrow_exception(pendente->erro);
    return converteResposta(pendente->resposta);
}

void TFscSAT::VerificarRespostaAtrasada()
{
    if (!m_atrasada)
        return;
    QByteArray resposta;
    std::exception_ptr erro;
    {
        std::lock_guard<std::mutex> trava(m_atrasada->trava);
        if (!m_atrasada->terminou)
            return;
        resposta = m_atrasada->resposta;
        erro = m_atrasada->erro;
    }
    m_atrasada.reset();
    DoLog(QStringLiteral("NumeroSessao: %1 - Resposta recebida após o tempo limite").arg(m_numeroSessao));
    QString texto;
    if (erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const std::exception &e) {
            DoLog(QStringLiteral("   ") + QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } else {
        texto = converteResposta(resposta);
    }
    try {
        FinalizaComando(texto);
    } catch (const std::exception &e) {
        DoLog(QStringLiteral("   ") + QString::fromUtf8(e.what()));
    }
}

QString TFscSAT::executa(const std::function<QString()> &evento, const std::function<TChamadaSAT()> &driver,
                         const std::function<void()> &dentro, const std::function<void()> &depois)
{
    IniciaComando();
    QString resposta;
    bool semResposta = false;
    try {
        if (dentro)
            dentro();
        if (evento)
            resposta = evento();
        if (resposta.isEmpty())
            resposta = esperaChamada(driver(), semResposta);
        if (depois && !semResposta)
            depois();
    } catch (...) {
        // closed without an answer: nothing to check or decode
        m_respostaComando.clear();
        setAguardando(false, true);
        m_comandoLog.clear();
        DoLog(QStringLiteral("NumeroSessao: ") + QString::number(m_numeroSessao));
        Resposta.setRetornoStr(QString());
        throw;
    }
    if (semResposta) {
        DoLog(QStringLiteral("NumeroSessao: %1 - Sem resposta do SAT em %2 segundos")
                  .arg(m_numeroSessao)
                  .arg(double(TempoLimiteResposta.count()) / 1000.0, 0, 'f', 3));
        Resposta.Clear();
        m_respostaComando.clear();
        m_comandoLog.clear();
        return QString();
    }
    return FinalizaComando(resposta);
}

} // namespace tavil::pos::sat
