/*
 * Exchanges text files with a local card client: a request is written into one folder, and a
 * status file and then an answer file are awaited in another. A transaction clears old files,
 * takes a fresh identifier, writes its request, waits for the status and then for the answer
 * carrying that identifier, and hands it to a ProcessaResposta method. IniciaTEF must run first,
 * because it sets the client type and the folders on which the paths and the request lines depend.
 * All waits block the caller in short sleeps, and m_bloqueado remembers whether the host's input
 * is blocked so that dialogs can lift and restore the block.
 */
#include "shared/payments/tef/tef_processo.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/core/cp1252.h"
#include "platform/core/sleeper.h"
#include "shared/payments/tef/tef_arquivo.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/code_tables.h"

namespace tavil::shared::tef {

using namespace std::chrono_literals;
using platform::MessageKind;

namespace {

TResolvedorVendaTEF &Resolvedor()
{
    static TResolvedorVendaTEF resolvedor;
    return resolvedor;
}

// The path getters join folder and file name directly, so a folder must end in a slash: " /tef/req
// " becomes "/tef/req/". An empty setting stays empty instead of turning into the root folder.
QString ComBarra(QString pasta)
{
    pasta = QDir::fromNativeSeparators(pasta.trimmed());
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Pending events are dispatched from inside the waiting loops, so host handlers can run in the
// middle of a transaction. Without an application object the call does nothing, and the waits
// still work.
void ProcessaMensagens()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// One generator serves every TProcessoTEF object. Being a local static, it is built on first use
// and does not depend on the initialisation order of other globals.
std::function<int()> &Gerador()
{
    static std::function<int()> gerador;
    return gerador;
}

} // namespace

TProcessoTEF::TProcessoTEF() = default;

std::function<int()> TProcessoTEF::DefineGeradorIdentificador(std::function<int()> gerador)
{
    // A moved-from std::function has an unspecified content, so the new generator must be assigned
    // straight after the move.
    std::function<int()> anterior = std::move(Gerador());
    Gerador() = std::move(gerador);
    return anterior;
}

TResolvedorVendaTEF TProcessoTEF::DefineResolvedorVenda(TResolvedorVendaTEF resolvedor)
{
    TResolvedorVendaTEF anterior = std::move(Resolvedor());
    Resolvedor() = std::move(resolvedor);
    return anterior;
}

// Sleeps in slices of one second so that events are handled between them; a single long sleep
// would freeze the screen for the whole time. Zero or a negative n returns at once.
void TProcessoTEF::EsperaSegundos(int n)
{
    for (int i = 0; i < n; ++i) {
        platform::sleepFor(1000ms);
        ProcessaMensagens();
    }
}

// The state is recorded even when the host installed no hook, since MostraErro and AguardaResposta
// read it to decide whether to block again.
void TProcessoTEF::BloqueiaEntrada(bool bloquear)
{
    m_bloqueado = bloquear;
    if (m_ganchos.bloqueiaEntrada)
        m_ganchos.bloqueiaEntrada(bloquear);
}

// The operator must be able to answer the box, so the block is lifted while it is open and put
// back only if it was on before.
void TProcessoTEF::MostraErro(const QString &texto, int tipo)
{
    const bool estava = m_bloqueado;
    BloqueiaEntrada(false);
    // The qualified name is required: inside the class, plain MostraMensagem finds the member that
    // only updates the host's label and takes no message kind.
    shared::MostraMensagem(texto, MessageKind(tipo));
    if (estava)
        BloqueiaEntrada(true);
}

void TProcessoTEF::MostraMensagem(const QString &sMensagem)
{
    if (m_ganchos.mostraMensagem)
        m_ganchos.mostraMensagem(sMensagem);
    ProcessaMensagens();
}

// The folders: section "TEF" of the station file, keys PASTA_REQ_<TIPO> and PASTA_RESP_<TIPO>, and the
// file names ARQ_REQ, ARQ_TMP, ARQ_STS. The defaults are the clients' own folders at the root.
void TProcessoTEF::DefinePastas()
{
    // Any type other than "sitef" gets the TEFDIAL keys and folders.
    const bool sitef = TipoTef == QLatin1String("sitef");
    const QString sufixo = sitef ? QStringLiteral("SITEF") : QStringLiteral("TEFDIAL");
    const QString req = sitef ? QStringLiteral("/Client/Req/") : QStringLiteral("/tef_dial/req/");
    const QString resp = sitef ? QStringLiteral("/Client/Resp/") : QStringLiteral("/tef_dial/resp/");
    // Without a station file the default is returned and no settings are read.
    auto le = [this](const QString &chave, const QString &padrao) {
        if (FsArqIni.isEmpty())
            return padrao;
        return LeParametroIni(FsArqIni, QStringLiteral("TEF"), chave, platform::ftString, padrao).toString();
    };
    m_pastaReq = ComBarra(le(QStringLiteral("PASTA_REQ_") + sufixo, req));
    m_pastaResp = ComBarra(le(QStringLiteral("PASTA_RESP_") + sufixo, resp));
    // This name serves both directions: ArquivoRequisicao and ArquivoResposta differ only in their
    // folder. The temporary file lives in the request folder, which lets GravaRequisicao rename it
    // in place.
    m_nomeReq = le(QStringLiteral("ARQ_REQ"), QStringLiteral("IntPos.001")).trimmed();
    m_nomeTmp = le(QStringLiteral("ARQ_TMP"), QStringLiteral("IntPos.TMP")).trimmed();
    m_nomeSts = le(QStringLiteral("ARQ_STS"), QStringLiteral("IntPos.sts")).trimmed();
}

void TProcessoTEF::IniciaTEF(const QString &sTipoTef, const QString &sArqIni, bool bMostraMsg)
{
    // Both values must be set before DefinePastas, which reads them. Assigning TipoTef alone later
    // changes the request lines but not the folders.
    TipoTef = sTipoTef;
    FsArqIni = sArqIni;
    DefinePastas();
    if (TipoTef == QLatin1String("sitef"))
        HabilitaCarteirasDigitais();
    if (bMostraMsg) {
        if (m_ganchos.mostraEfeito)
            m_ganchos.mostraEfeito(true);
        MostraMensagem(QStringLiteral("Aguarde, processando TEF..."));
    }
}

void TProcessoTEF::FinalizaTEF()
{
    if (m_ganchos.mostraEfeito)
        m_ganchos.mostraEfeito(false);
    BloqueiaEntrada(false);
}

// A leftover status or answer would be taken for the reply to the next request, so transactions
// call this before writing and again at the end. Files that do not exist are no problem, as the
// results of the removals are ignored.
void TProcessoTEF::LimpaArquivosTEF()
{
    QFile::remove(ArquivoResposta());
    QFile::remove(ArquivoStatus());
    QFile::remove(ArquivoRequisicao());
}

int TProcessoTEF::NovoIdentificador()
{
    if (Gerador())
        return Gerador()();
    // The upper bound is exclusive, so the numbers run from 0 to 9,999,999.
    return int(QRandomGenerator::global()->bounded(10000000));
}

// The request is completed under the temporary name and then renamed, so the client never finds a
// half-written file under the name it reads. Lines end in CRLF and the text is encoded in CP1252.
// A failure to open, write or rename throws EFscTEFArquivo, with the same text in each case.
void TProcessoTEF::GravaRequisicao(const QStringList &linhas)
{
    QDir().mkpath(m_pastaReq);
    QString texto;
    for (const QString &l : linhas)
        texto += l + QLatin1String("\r\n");
    const QByteArray bytes = platform::toCp1252(texto);
    QFile tmp(ArquivoTemporario());
    bool ok = tmp.open(QIODevice::WriteOnly | QIODevice::Truncate) && tmp.write(bytes) == bytes.size() &&
              tmp.flush();
    // fsync covers only what has left Qt's own buffer, which is why flush comes first in the
    // condition above.
    if (ok)
        ::fsync(tmp.handle());
    tmp.close();
    if (ok) {
        // QFile::rename does not overwrite an existing file, so an old request has to go first. It
        // is left alone when writing the new one failed.
        QFile::remove(ArquivoRequisicao());
        ok = QFile::rename(ArquivoTemporario(), ArquivoRequisicao());
    }
    if (!ok)
        throw EFscTEFArquivo(QStringLiteral("Erro ao Renomear:\r\n%1para:\r\n%2")
                                 .arg(ArquivoTemporario(), ArquivoRequisicao()));
}

QStringList TProcessoTEF::LinhasDial() const
{
    return {QStringLiteral("706-000 = 3"), QStringLiteral("716-000 = Morvane Software e Sistemas."),
            QStringLiteral("735-000 = Tavil NFCe"),
            QStringLiteral("736-000 = ") + (VersaoPrograma.isEmpty()
                                                ? LeInformacaoVersao(ExecutavelPrograma(), kInfoVersaoArquivo)
                                                : VersaoPrograma)
                                               .left(4)};
}

void TProcessoTEF::GravaRequisicaoATV(int id)
{
    QStringList l{QStringLiteral("000-000 = ATV"), QStringLiteral("001-000 = %1").arg(id)};
    if (TipoTef == QLatin1String("sitef"))
        l << LinhaSoftwareHouse();
    l << QStringLiteral("999-999 = 0");
    GravaRequisicao(l);
}

void TProcessoTEF::GravaRequisicaoADM(int id)
{
    QStringList l{QStringLiteral("000-000 = ADM"), QStringLiteral("001-000 = %1").arg(id)};
    if (TipoTef == QLatin1String("sitef"))
        l << QStringLiteral("210-084 = Quenbaro10") << LinhaSoftwareHouse();
    else
        l << LinhasDial();
    l << QStringLiteral("999-999 = 0");
    GravaRequisicao(l);
}

// `valor` arrives already formatted as digits without a separator; see TransacaoCRT. The 999-999
// line must stay last, as in the other requests, so client-specific lines are added before it.
void TProcessoTEF::GravaRequisicaoCRT(int id, const QString &valor)
{
    QStringList l{QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = %1").arg(id),
                  QStringLiteral("003-000 = ") + valor};
    if (TipoTef == QLatin1String("sitef"))
        l << QStringLiteral("210-084 = Quenbaro10") << LinhaSoftwareHouse() << QStringLiteral("701-034 = 4");
    else
        l << QStringLiteral("004-000 = 0") << LinhasDial();
    l << QStringLiteral("999-999 = 0");
    GravaRequisicao(l);
}

void TProcessoTEF::GravaRequisicaoCNC(int id, const QString &valor, const QString &hora, const QString &data,
                                      const QString &numAut, const QString &nsu, const QString &rede)
{
    QStringList l{QStringLiteral("000-000 = CNC"),       QStringLiteral("001-000 = %1").arg(id),
                  QStringLiteral("003-000 = ") + valor,  QStringLiteral("004-000 = 0"),
                  QStringLiteral("010-000 = ") + rede,   QStringLiteral("012-000 = ") + nsu,
                  QStringLiteral("013-000 = ") + numAut, QStringLiteral("022-000 = ") + data,
                  QStringLiteral("023-000 = ") + hora};
    if (TipoTef == QLatin1String("sitef"))
        l << LinhaSoftwareHouse();
    l << LinhasDial() << QStringLiteral("999-999 = 0");
    GravaRequisicao(l);
}

// Serves both CNF and NCN. The request takes an identifier of its own, and the transaction it
// refers to is named by `rede`, `nsu` and `finaliza`.
void TProcessoTEF::GravaRequisicaoConfirmacao(const QString &header, const QString &rede, const QString &nsu,
                                              const QString &finaliza)
{
    QStringList l{QStringLiteral("000-000 = ") + header,
                  QStringLiteral("001-000 = %1").arg(NovoIdentificador()),
                  QStringLiteral("010-000 = ") + rede, QStringLiteral("012-000 = ") + nsu,
                  QStringLiteral("027-000 = ") + finaliza};
    if (TipoTef == QLatin1String("sitef"))
        l << LinhaSoftwareHouse();
    l << QStringLiteral("999-999 = 0");
    GravaRequisicao(l);
}

// Looks for the status file once a second for about eight seconds, with a last look after the
// final sleep. Events are not processed meanwhile. On failure the operator has already been told
// when false is returned, so callers need no message of their own.
bool TProcessoTEF::AguardaStatus()
{
    for (int i = 0; i < 8; ++i) {
        if (QFile::exists(ArquivoStatus()))
            return true;
        platform::sleepFor(1000ms);
    }
    if (QFile::exists(ArquivoStatus()))
        return true;
    MostraErro(
        TipoTef == QLatin1String("sitef")
            ? QStringLiteral("Erro de comunicação - Client Sitef.\rFavor ativá-lo.")
            : QStringLiteral("O gerenciador padrão não está ativo.\rAtive-o manualmente e clique em OK."),
        int(MessageKind::Error));
    return false;
}

// Polls every 10 ms with no limit; every kMinutosPerguntaEspera minutes of waiting the operator is asked
// whether to keep waiting, and "Não" gives the request up.
bool TProcessoTEF::AguardaResposta(int id)
{
    // One turn is a 10 ms sleep, so 5 minutes are 5 * 60 * 100 = 30,000 turns. Time spent handling
    // events is not counted, so the real wait can be somewhat longer.
    const qint64 turnosPergunta = qint64(kMinutosPerguntaEspera) * 60 * 100;
    qint64 turnos = 0;
    for (;;) {
        while (!QFile::exists(ArquivoResposta())) {
            platform::sleepFor(10ms);
            ProcessaMensagens();
            if (++turnos >= turnosPergunta) {
                turnos = 0;
                // TransacaoCNC waits with input blocked while TransacaoCRT and TransacaoADM wait
                // with it open, so the earlier state is saved and restored instead of assumed.
                const bool estava = m_bloqueado;
                BloqueiaEntrada(false);
                const int r =
                    CaixaMensagem(QStringLiteral("O gerenciador padrão ainda não respondeu.\r"
                                                 "Deseja continuar aguardando a resposta?"),
                                  QStringLiteral("TEF"), platform::MbYesNo | platform::MbIconQuestion);
                if (estava)
                    BloqueiaEntrada(true);
                if (r != platform::AnswerYes)
                    return false;
            }
        }
        // The file can become visible before its writer has finished, so it gets half a second
        // before being read.
        platform::sleepFor(500ms);
        QString idLido;
        bool achou = false;
        QFile f(ArquivoResposta());
        if (f.open(QIODevice::ReadOnly)) {
            for (int i = 0; i < 5 && !f.atEnd(); ++i) {
                QString linha = platform::fromCp1252(f.readLine());
                // trimmed() does not strip NUL characters, so they become spaces first; otherwise
                // an identifier padded with them would not match.
                linha.replace(QChar(0), QLatin1Char(' '));
                if (linha.left(7) == QLatin1String("001-000")) {
                    // The key takes seven characters and " =" two more, so the value starts at
                    // index 9: "001-000 = 4821" gives "4821" after trimming, which also drops the
                    // line end.
                    idLido = linha.mid(9).trimmed();
                    achou = true;
                    break;
                }
            }
            f.close();
        }
        // An answer whose first five lines hold no identifier is accepted as it is. One with a
        // different identifier belongs to another request: it is deleted and the wait goes on,
        // without resetting the count of turns.
        if (!achou || idLido == QString::number(id))
            return true;
        QFile::remove(ArquivoResposta());
        platform::sleepFor(500ms);
    }
}

// Gives an empty list when the file cannot be opened. Blank lines inside the answer are kept and
// only those at the end dropped: "a\r\nb\r\n" splits into "a", "b" and "", and gives two lines.
QStringList TProcessoTEF::LeResposta() const
{
    QFile f(ArquivoResposta());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = platform::fromCp1252(f.readAll());
    texto.replace(QChar(0), QLatin1Char(' '));
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

bool TProcessoTEF::TEFAtivo()
{
    if (!QFileInfo(m_pastaReq).isDir()) {
        MostraErro(QStringLiteral("Solução TEF não instalada neste computador."), int(MessageKind::Error));
        return false;
    }
    // A status file left by an earlier request would make the client look active, so it is removed
    // before the ATV request is written.
    QFile::remove(ArquivoStatus());
    GravaRequisicaoATV(NovoIdentificador());
    return AguardaStatus();
}

// Returns only once the client has answered. Each failed attempt has already shown its error box,
// so the operator's confirmation paces the loop.
bool TProcessoTEF::TEFAtivoAteResponder()
{
    while (!TEFAtivo()) {
    }
    return true;
}

// Gives 4 for debit, 3 for credit and 0 for an unknown client. The code lists differ by client:
// "20" is debit for "tefdial" but credit for "sitef", while "32" is debit for both.
int TProcessoTEF::TipoFormaPagamento(const QString &codTransacao) const
{
    if (TipoTef == QLatin1String("sitef"))
        return QStringList{"32", "33", "34", "36", "38", "42"}.contains(codTransacao) ? 4 : 3;
    if (TipoTef == QLatin1String("tefdial"))
        return QStringList{"20", "21", "22", "24", "32"}.contains(codTransacao) ? 4 : 3;
    return 0;
}

TResposta_TEF TProcessoTEF::TransacaoCRT(Currency cValor)
{
    // Result starts out false, so a missing status or an abandoned wait returns a refused payment
    // without further handling.
    TResposta_TEF r;
    BloqueiaEntrada(true);
    LimpaArquivosTEF();
    const int id = NovoIdentificador();
    // Works in whole cents with the sign dropped, padded to at least three digits: 12.34 becomes
    // "1234" and 0.05 becomes "005".
    const qint64 centavos = std::llabs(cValor.rounded(2).raw()) / 100;
    GravaRequisicaoCRT(id, QString::number(centavos).rightJustified(3, QLatin1Char('0')));
    if (AguardaStatus()) {
        BloqueiaEntrada(false);
        if (AguardaResposta(id)) {
            BloqueiaEntrada(true);
            ProcessaRespostaCRT(r, cValor);
        }
    }
    LimpaArquivosTEF();
    BloqueiaEntrada(false);
    return r;
}

void TProcessoTEF::EnviaCNF(const QString &sNomeRedeTEF, const QString &sNSUTEF, const QString &sFinalizaTEF)
{
    GravaRequisicaoConfirmacao(QStringLiteral("CNF"), sNomeRedeTEF, sNSUTEF, sFinalizaTEF);
    // No answer is awaited for a confirmation; the pause gives the client time to pick up the file
    // before another request replaces it.
    EsperaSegundos(3);
}

void TProcessoTEF::EnviaNCN(const QString &sNomeRedeTEF, const QString &sNSUTEF, const QString &sFinalizaTEF)
{
    GravaRequisicaoConfirmacao(QStringLiteral("NCN"), sNomeRedeTEF, sNSUTEF, sFinalizaTEF);
    EsperaSegundos(3);
}

void TProcessoTEF::TransacaoADM()
{
    BloqueiaEntrada(true);
    LimpaArquivosTEF();
    if (!TEFAtivo())
        return;
    // The ATV probe used a number of its own; the ADM answer is matched against this one.
    const int id = NovoIdentificador();
    GravaRequisicaoADM(id);
    if (AguardaStatus()) {
        BloqueiaEntrada(false);
        if (AguardaResposta(id)) {
            BloqueiaEntrada(true);
            ProcessaRespostaADM();
        }
    }
    LimpaArquivosTEF();
    BloqueiaEntrada(false);
}

// True means that the answer contained receipt lines. Only then is the saved receipt file of this
// NSU deleted, so after a failed cancellation it is still there. The viewer is closed whether or
// not the waits succeed.
bool TProcessoTEF::TransacaoCNC(const QString &sValorTEF, const QString &sNomeRedeTEF, const QString &sNSUTEF,
                                const QString &sNumAutTEF, const QString &sDataTEF, const QString &sHoraTEF)
{
    shared::MostraMensagem(
        QStringLiteral("A transação autorizada nº ") + sNumAutTEF +
            QStringLiteral(" deve ser cancelada.\r\nInforme os dados solicitados pelo gerenciador."),
        MessageKind::Information);
    bool result = false;
    BloqueiaEntrada(true);
    LimpaArquivosTEF();
    if (TEFAtivo()) {
        if (m_ganchos.abreComprovante)
            m_ganchos.abreComprovante(sNSUTEF);
        const int id = NovoIdentificador();
        GravaRequisicaoCNC(id, sValorTEF, sHoraTEF, sDataTEF, sNumAutTEF, sNSUTEF, sNomeRedeTEF);
        if (AguardaStatus() && AguardaResposta(id)) {
            result = ProcessaRespostaCNC();
            if (result)
                QFile::remove(getPasta() + sNSUTEF + QStringLiteral(".kv"));
        }
        if (m_ganchos.fechaComprovante)
            m_ganchos.fechaComprovante();
    }
    LimpaArquivosTEF();
    BloqueiaEntrada(false);
    return result;
}

bool TProcessoTEF::ProcessaRespostaCNC()
{
    if (!QFile::exists(ArquivoResposta()))
        return false;
    QString rede, nsu, finaliza, comprovante, mensagem;
    bool temLinhas = false;
    for (const QString &linha : LeResposta()) {
        const QString chave = linha.left(7), valor = linha.mid(9).trimmed();
        if (chave == QLatin1String("010-000"))
            rede = valor;
        else if (chave == QLatin1String("012-000"))
            nsu = valor;
        else if (chave == QLatin1String("027-000"))
            finaliza = valor;
        else if (linha.left(3) == QLatin1String("029")) {
            // Receipt lines are cut at index 10, after "= ", and are not trimmed, because leading
            // spaces are part of the printed layout. Lines are joined with CR, the separator
            // DivideComprovante counts.
            comprovante += linha.mid(10).remove(QLatin1Char('"')) + QLatin1Char('\r');
            temLinhas = true;
        } else if (linha.left(3) == QLatin1String("030"))
            mensagem = linha.mid(10).remove(QLatin1Char('"'));
    }
    if (!mensagem.trimmed().isEmpty()) {
        MostraMensagem(mensagem);
        EsperaSegundos(3);
    }
    bool result = false;
    if (temLinhas) {
        if (Imprime_Vinculado && !comprovante.trimmed().isEmpty())
            ImprimeVinculado(comprovante, QString());
        result = true;
    } else {
        MostraErro(mensagem, int(MessageKind::Warning));
        EnviaNCN(rede, nsu, finaliza);
    }
    // The client must be answering again before the next request is written.
    TEFAtivoAteResponder();
    EnviaCNF(rede, nsu, finaliza);
    return result;
}

// The local paths are set up on first need, so this static method can be called before any
// TProcessoTEF exists. The trailing slash lets callers append a file name directly.
QString TProcessoTEF::getPasta()
{
    if (shared::PastaLocal.isEmpty())
        shared::DefineCaminhosLocais();
    return ComBarra(shared::PastaLocal);
}

} // namespace tavil::shared::tef
