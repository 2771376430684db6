/*
 * Drives a request and answer exchange with a payment manager program through files, and prints
 * the receipt the answer carries. IniciarRequisicao writes a temporary file, FinalizarRequisicao
 * renames it into place and waits for the status file, LerRespostaRequisicao waits for the answer,
 * ProcessarResposta prints or shows it, and FinalizarResposta clears up. The three middle steps
 * refuse to run without a header in m_req. Since m_req and m_resp are shared by these steps,
 * starting another request wipes what they held. The owner, m_dono, provides the pauses, printer
 * commands, messages and list of pending answers.
 */
#include "shared/payments/tef/tef_gestor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include "platform/core/format.h"
#include "shared/payments/tef/tef_clisitef.h"
#include "shared/payments/tef/tef_componente.h"

namespace tavil::shared::tef {

namespace {

QString Valor00(Currency v)
{
    return platform::FormatFloat(QStringLiteral("0.00"), v);
}

} // namespace

// Keeps the first six and last four digits of a run of 13 to 19 digits and stars the rest, so
// 1234567890123456 becomes 123456******3456. The length of the text does not change.
QString MascaraCartoes(const QString &texto)
{
    // The look-around on both sides makes the whole run count: part of a longer number is not
    // matched.
    static const QRegularExpression cartao(QStringLiteral("(?<!\\d)\\d{13,19}(?!\\d)"));
    QString r = texto;
    QRegularExpressionMatchIterator it = cartao.globalMatch(texto);
    std::vector<QRegularExpressionMatch> achados;
    while (it.hasNext())
        achados.push_back(it.next());
    for (auto m = achados.rbegin(); m != achados.rend(); ++m) {
        const QString n = m->captured();
        r.replace(m->capturedStart(), n.size(),
                  n.left(6) + QString(n.size() - 10, QLatin1Char('*')) + n.right(4));
    }
    return r;
}

// Field numbers whose contents ConteudoParaLog replaces by their length. A new field that must
// stay out of the log has to be added here.
bool CampoOcultoNoLog(int identificacao)
{
    switch (identificacao) {
    case 29:
    case 300:
    case 711:
    case 713:
    case 715:
    case 121:
    case 122:
    case 1002:
    case 1003:
        return true;
    default:
        return false;
    }
}

QString TamanhoParaLog(const QString &valor)
{
    return QStringLiteral("(%1 caracteres)").arg(valor.size());
}

// Rebuilds the file text line by line for the log. A hidden field keeps its key but shows its
// size, such as "(16 caracteres)"; the other lines are copied as they stand. Linha(i) and
// Conteudo().at(i) must therefore refer to the same line.
QString ConteudoParaLog(const TFscTEFArquivo &conteudo)
{
    QString r;
    for (int i = 0; i < conteudo.Count(); ++i) {
        const TFscTEFLinha &l = conteudo.Linha(i);
        r += CampoOcultoNoLog(l.Identificacao)
                 ? l.Chave() + QStringLiteral(" = ") + TamanhoParaLog(l.Informacao.AsString())
                 : conteudo.Conteudo().at(i);
        r += QStringLiteral("\r\n");
    }
    return r;
}

// ---- request ----

void TFscTEFDReq::Clear()
{
    Conteudo.Clear();
    m_header.clear();
    m_id = 0;
}

// Kept both as a member and as record 0-0: the member is what ConferirResposta compares with the
// answer, the record is what goes into the file.
void TFscTEFDReq::SetHeader(const QString &v)
{
    m_header = v;
    Conteudo.GravaInformacao(0, 0, v);
}

void TFscTEFDReq::SetID(int v)
{
    m_id = v;
    TFscTEFInformacao i;
    i.SetAsInteger(v);
    Conteudo.GravaInformacao(1, 0, i);
}

void TFscTEFDReq::SetDocumentoVinculado(const QString &v)
{
    // Punctuation and letters are dropped, so "12.345-6" is written as 123456.
    QString d;
    for (QChar c : v)
        if (c.isDigit())
            d += c;
    Conteudo.GravaInformacao(2, 0, d);
}

void TFscTEFDReq::SetValorTotal(Currency v)
{
    TFscTEFInformacao i;
    i.SetAsValor(v);
    Conteudo.GravaInformacao(3, 0, i);
}

void TFscTEFDReq::SetMoeda(int v)
{
    TFscTEFInformacao i;
    i.SetAsInteger(v);
    Conteudo.GravaInformacao(4, 0, i);
}

void TFscTEFDReq::SetCMC7(const QString &v)
{
    Conteudo.GravaInformacao(5, 0, v);
}
void TFscTEFDReq::SetTipoPessoa(QChar v)
{
    // A blank character is trimmed to empty text before it is written.
    Conteudo.GravaInformacao(6, 0, QString(v).trimmed());
}
void TFscTEFDReq::SetDocumentoPessoa(const QString &v)
{
    Conteudo.GravaInformacao(7, 0, v);
}

void TFscTEFDReq::SetDataCheque(TDateTime v)
{
    TFscTEFInformacao i;
    i.SetAsDate(v);
    Conteudo.GravaInformacao(8, 0, i);
}

void TFscTEFDReq::SetRede(const QString &v)
{
    Conteudo.GravaInformacao(10, 0, v);
}
void TFscTEFDReq::SetNSU(const QString &v)
{
    Conteudo.GravaInformacao(12, 0, v.trimmed());
}
void TFscTEFDReq::SetCodigoAutorizacaoTransacao(const QString &v)
{
    Conteudo.GravaInformacao(13, 0, v.trimmed());
}

void TFscTEFDReq::SetDataHoraTransacaoComprovante(TDateTime v)
{
    TFscTEFInformacao d, h;
    d.SetAsDate(v);
    Conteudo.GravaInformacao(22, 0, d);
    // A zero date leaves the time record with the default, unset value instead of a midnight time.
    if (!v.isZero())
        h.SetAsTime(v);
    Conteudo.GravaInformacao(23, 0, h);
}

void TFscTEFDReq::SetFinalizacao(const QString &v)
{
    Conteudo.GravaInformacao(27, 0, v);
}
void TFscTEFDReq::SetBanco(const QString &v)
{
    Conteudo.GravaInformacao(33, 0, v);
}
void TFscTEFDReq::SetAgencia(const QString &v)
{
    Conteudo.GravaInformacao(34, 0, v);
}
void TFscTEFDReq::SetAgenciaDC(const QString &v)
{
    Conteudo.GravaInformacao(35, 0, v);
}
void TFscTEFDReq::SetConta(const QString &v)
{
    Conteudo.GravaInformacao(36, 0, v);
}
void TFscTEFDReq::SetContaDC(const QString &v)
{
    Conteudo.GravaInformacao(37, 0, v);
}
void TFscTEFDReq::SetCheque(const QString &v)
{
    Conteudo.GravaInformacao(38, 0, v);
}
void TFscTEFDReq::SetChequeDC(const QString &v)
{
    Conteudo.GravaInformacao(39, 0, v);
}

// What is still to be paid after the pending answers, taking SaldoAPagar as the starting amount.
// An answer counts as its total less the cash withdrawn plus the discount: with 100.00 to pay and
// one answer of 60.00, withdrawal 10.00 and discount 5.00, 55.00 is covered and 45.00 remains.
Currency TFscTEFDRespostasPendentes::SaldoRestante() const
{
    Currency soma;
    for (int i = 0; i < Count(); ++i) {
        const TFscTEFDResp *r = Resposta(i);
        // Answers that already have a payment order are left out of the sum.
        if (r->OrdemPagamento() == 0)
            soma += r->ValorTotal - r->Saque + r->Desconto;
    }
    return ArredondaTEF(SaldoAPagar - ArredondaTEF(soma));
}

// ---- gestor ----

TFscTEFDClass::TFscTEFDClass(TFscTEFD *dono, TFscTEFDTipo tipo, const QString &nome)
    : m_dono(dono), m_tipo(tipo), m_nome(nome)
{
    if (!dono)
        throw EFscTEFDErro(QStringLiteral("TFscTEFDClass deve ser criado por TFscTEFD"));
    // The request numbers start from the second of the day, so a restart does not begin again at
    // 1. Created at 01:00:00 it holds 3600, and the first request without an ID of its own takes
    // 3601.
    m_idSeq = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    m_resp = CriarResposta(tipo);
    m_resp->TipoGP = tipo;
}

TFscTEFDClass::~TFscTEFDClass() = default;

TFscTEFDClassTXT::TFscTEFDClassTXT(TFscTEFD *dono, TFscTEFDTipo tipo, const QString &nome)
    : TFscTEFDClass(dono, tipo, nome)
{
}

// The temporary file sits in the same folder as the request, so FinalizarRequisicao can publish a
// complete request by renaming it.
TFscTEFDDial::TFscTEFDDial(TFscTEFD *dono) : TFscTEFDClassTXT(dono, gpTefDial, QStringLiteral("TEF_DIAL"))
{
    m_arqReq = QStringLiteral("/TEF_DIAL/req/intpos.001");
    m_arqResp = QStringLiteral("/TEF_DIAL/resp/intpos.001");
    m_arqSTS = QStringLiteral("/TEF_DIAL/resp/intpos.sts");
    m_arqTemp = QStringLiteral("/TEF_DIAL/req/intpos.tmp");
    m_gpExeName = QStringLiteral("/TEF_DIAL/tef_dial");
}

std::unique_ptr<TFscTEFDResp> TFscTEFDClass::CriarResposta(TFscTEFDTipo tipo) const
{
    // CliSiTef has its own answer; every other kind this system builds answers in the file-exchange form
    std::unique_ptr<TFscTEFDResp> r;
    if (tipo == gpCliSiTef)
        r = std::make_unique<TFscTEFDRespCliSiTef>();
    else
        r = std::make_unique<TFscTEFDRespTXT>();
    r->TipoGP = tipo;
    return r;
}

void TFscTEFDClass::GravaLog(const QString &texto, bool traduz)
{
    // Masking comes first, so neither the OnGravarLog handler nor the log file receives the
    // unmasked run of digits.
    QString linha = MascaraCartoes(texto);
    if (traduz) {
        QString t;
        // Control characters become visible codes, which keeps the entry on one line: a carriage
        // return is written as #13.
        for (QChar c : linha)
            t += c.unicode() < 32 ? QStringLiteral("#%1").arg(int(c.unicode())) : QString(c);
        linha = t;
    }
    bool tratado = false;
    if (m_dono->OnGravarLog)
        m_dono->OnGravarLog(m_dono->GPAtual(), linha, tratado);
    // A handler that sets tratado takes the entry over and the file is not written. An empty
    // ArqLOG turns the file off, and a file that cannot be opened is passed over without an error,
    // so logging does not stop a payment.
    if (tratado || ArqLOG.isEmpty())
        return;
    QFile f(ArqLOG);
    if (!f.open(QIODevice::Append))
        return;
    // Set after opening, because Append may just have created the file.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write((QStringLiteral("-- ") +
             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM HH:mm:ss:zzz")) +
             QStringLiteral(" - ") + linha + QStringLiteral("\r\n"))
                .toUtf8());
}

void TFscTEFDClass::VerificaInicializado() const
{
    if (!m_inicializado)
        throw EFscTEFDGPNaoInicializado(QStringLiteral("Gerenciador Padrão: ") + m_nome +
                                        QStringLiteral(" não foi inicializado"));
}

void TFscTEFDClass::SetInicializado(bool valor)
{
    if (valor)
        Inicializar();
    else
        DesInicializar();
}

// Brings the manager into use: clears leftovers of an earlier run, deals with transactions left
// pending, then checks that the program responds. A second call does nothing.
void TFscTEFDClass::Inicializar()
{
    if (m_inicializado)
        return;
    TFscTEFD::ApagarArquivoConferido(m_arqTemp);
    TFscTEFD::ApagarArquivoConferido(m_arqReq);
    TFscTEFD::ApagarArquivoConferido(m_arqSTS);
    // Must be set before the checks below, since AtivarGP and IniciarRequisicao both throw while
    // it is false.
    m_inicializado = true;
    GravaLog(m_nome + QStringLiteral(" Inicializado"));
    if (!m_arqResp.isEmpty() && QFile::exists(m_arqResp)) {
        try {
            m_resp->LeArquivo(m_arqResp);
        } catch (const EFscTEFArquivo &) {
        }
        // The bars on both sides force a match on the whole status: "101" is found, but "10"
        // becomes "|10|" and is not. An empty status gives "||", which does not match either, and
        // the file stays.
        const QString status =
            QLatin1Char('|') + m_resp->StatusTransacao.trimmed().toUpper() + QLatin1Char('|');
        if (QStringLiteral("|FF|101|").contains(status))
            TFscTEFD::ApagarArquivoConferido(m_arqResp);
    }
    m_resp->Clear();
    VerificarTransacoesPendentesClass(m_dono->ConfirmarAntesDosComprovantes);
    VerificaAtivo();
}

void TFscTEFDClass::DesInicializar()
{
    m_inicializado = false;
    GravaLog(m_nome + QStringLiteral(" DesInicializado"));
}

// Starts the manager program and gives it two seconds to come up before focus returns to the
// application. It does not check the outcome; VerificaAtivo does that with a second ATV.
void TFscTEFDClass::AtivarGP()
{
    if (m_gpExeName.isEmpty())
        throw EFscTEFDErro(QStringLiteral("Nome do executável do Gerenciador Padrão não definido"));
    VerificaInicializado();
    if (m_dono->IniciaPrograma)
        m_dono->IniciaPrograma(m_gpExeName);
    m_dono->Pausa(2000);
    m_dono->RestaurarFocoAplicacao();
}

void TFscTEFDClass::VerificaAtivo()
{
    try {
        ATV();
    } catch (const EFscTEFDGPNaoResponde &) {
        // Without AutoAtivarGP the failure goes to the caller. With it the program is started and
        // tried once more, and a second silence is not caught.
        if (!AutoAtivarGP)
            throw;
        m_dono->DoExibeMsg(
            opmOK, QStringLiteral("O Gerenciador Padrão não está ativo e será ativado automaticamente!"));
        AtivarGP();
        ATV();
    }
}

bool TFscTEFDClass::EhTransacaoPagamento(const QString &header) const
{
    // The empty header needs its own test because contains() is true for an empty string.
    return !header.isEmpty() && QStringLiteral("CRT|CHQ").contains(header);
}

void TFscTEFDClass::IniciarRequisicao(const QString &header, int id)
{
    // Espera hands control to the host while it polls, so a new request could be started from
    // inside the wait; this stops it from overwriting the one in progress.
    if (m_aguardando)
        throw EFscTEFDErro(QStringLiteral("Requisição anterior não concluida"));
    GravaLog(m_nome + QStringLiteral(" IniciarRequisicao: ") + header);
    VerificaInicializado();
    // Done before m_req is filled, because any request sent here uses the same m_req, m_resp and
    // files.
    if (EhTransacaoPagamento(header) && m_dono->MultiplosCartoes())
        ConfirmarTransacoesAnteriores();
    // ATV is left out because VerificaAtivo itself sends an ATV, and checking there would recurse
    // without end.
    if (header != QLatin1String("ATV"))
        VerificaAtivo();
    m_dono->SetEstadoReq(reqIniciando);
    m_req.Clear();
    m_resp->Clear();
    // Old files go before the new request is written; a leftover status or answer file would end
    // the next Espera at once.
    TFscTEFD::ApagarArquivoConferido(m_arqTemp);
    TFscTEFD::ApagarArquivoConferido(m_arqReq);
    TFscTEFD::ApagarArquivoConferido(m_arqResp);
    TFscTEFD::ApagarArquivoConferido(m_arqSTS);
    // A positive id replaces the sequence and numbering goes on from it: after 500, the next
    // automatic ID is 501.
    m_idSeq = id > 0 ? id : m_idSeq + 1;
    m_req.SetHeader(header);
    m_req.SetID(m_idSeq);
    QDir().mkpath(QFileInfo(m_arqTemp).absolutePath());
    m_req.Conteudo.GravarArquivo(m_arqTemp);
}

void TFscTEFDClass::ExigirRequisicaoIniciada()
{
    if (m_req.Header().isEmpty())
        throw EFscTEFDErro(QStringLiteral("Nenhuma Requisição Iniciada"));
}

// Polls the file every EsperaSleep ms, handing control to OnAguardaResp; a limit of 0 waits without end.
void TFscTEFDClass::Espera(const QString &arquivo, int segundosLimite)
{
    const qint64 inicio = TFscTEFD::Relogio();
    m_aguardando = true;
    GravaLog(m_nome + QStringLiteral(" , Aguardando: ") + arquivo);
    bool interromper = false;
    for (;;) {
        // Pauses before the first look, so even a file that is already there costs one interval.
        m_dono->Pausa(m_dono->EsperaSleep());
        const qint64 passados = (TFscTEFD::Relogio() - inicio) / 1000;
        // The handler gets the seconds left when there is a limit and the seconds gone when there
        // is none. With a limit of 7, after 2 seconds it receives 5. Setting interromper ends the
        // wait.
        if (m_dono->OnAguardaResp)
            m_dono->OnAguardaResp(
                arquivo, segundosLimite > 0 ? int(segundosLimite - passados) : int(passados), interromper);
        if (QFile::exists(arquivo) || interromper)
            break;
        if (segundosLimite > 0 && TFscTEFD::Relogio() - inicio >= qint64(segundosLimite) * 1000)
            break;
    }
    m_aguardando = false;
    bool ignora = false;
    // The value -1 tells the handler that the wait is over, for example to close a progress
    // display. The result is not returned, so callers test for the file themselves.
    if (m_dono->OnAguardaResp)
        m_dono->OnAguardaResp(arquivo, -1, ignora);
    GravaLog(m_nome + QStringLiteral(" , Fim da Espera de: ") + arquivo +
             (QFile::exists(arquivo) ? QStringLiteral(" Recebido") : QStringLiteral(" Não recebido")));
}

// Closes the request, hands it to the manager and waits for the status file that acknowledges it.
// The business answer is not read here but in LerRespostaRequisicao.
void TFscTEFDClass::FinalizarRequisicao()
{
    ExigirRequisicaoIniciada();
    m_dono->SetEstadoReq(reqCriandoArquivo);
    // The host can still add or change fields here, because the trailer is written after it.
    if (m_dono->OnAntesFinalizarRequisicao)
        m_dono->OnAntesFinalizarRequisicao(m_req);
    const QString prefixo = m_nome + QStringLiteral(" FinalizarRequisicao: ") + m_req.Header();
    GravaLog(prefixo + QStringLiteral(", Fechando arquivo: ") + m_arqTemp);
    // Record 999-999 closes the file, and the same kind of trailer is required from the answer in
    // ConferirResposta.
    m_req.GravaInformacao(999, 999, QStringLiteral("0"));
    m_req.Conteudo.GravarArquivo(m_arqTemp, true);
    if (LogDebug)
        GravaLog(ConteudoParaLog(m_req.Conteudo));
    GravaLog(prefixo + QStringLiteral(", Renomeando: ") + m_arqTemp + QStringLiteral(" para: ") + m_arqReq);
    // QFile::rename does not overwrite an existing file, so an old request has to go first.
    QFile::remove(m_arqReq);
    if (!QFile::rename(m_arqTemp, m_arqReq))
        throw EFscTEFArquivo(QStringLiteral("Erro ao Renomear:\r\n") + m_arqTemp +
                             QStringLiteral("para:\r\n") + m_arqReq);
    m_dono->SetEstadoReq(reqAguardandoResposta);
    Espera(m_arqSTS, EsperaSTS);
    // This exception type is the one VerificaAtivo catches to start the program, so a different
    // type here would disable automatic activation.
    if (!QFile::exists(m_arqSTS))
        throw EFscTEFDGPNaoResponde(QStringLiteral("O gerenciador padrão %1 não está ativo !").arg(m_nome));
    m_dono->SetEstadoReq(reqConferindoResposta);
    GravaLog(prefixo + QStringLiteral(", Verificando conteudo de: ") + m_arqSTS);
    // The status file is read into m_resp just to be compared with the request;
    // LerRespostaRequisicao clears it before reading the answer.
    m_resp->LeArquivo(m_arqSTS);
    TFscTEFD::ApagarArquivoConferido(m_arqTemp);
    TFscTEFD::ApagarArquivoConferido(m_arqSTS);
    // On a mismatch the answer file and both buffers are dropped, so that the next request starts
    // without remains of this one.
    if (!ConferirResposta()) {
        TFscTEFD::ApagarArquivoConferido(m_arqResp);
        m_req.Clear();
        m_resp->Clear();
        throw EFscTEFDSTSInvalido(QStringLiteral("Falha na comunicação com o Gereciador Padrão: ") + m_nome);
    }
    m_dono->SetEstadoReq(reqFinalizada);
}

bool TFscTEFDClass::ConferirResposta()
{
    auto *txt = dynamic_cast<TFscTEFDRespTXT *>(m_resp.get());
    if (!txt)
        return true;
    // Header and ID tie an answer to its request: an answer numbered 3601 is refused while 3602 is
    // open. The trailer shows that the file was written to its end. Answers that are not of the
    // file form are accepted above without this test.
    return txt->Header == m_req.Header() && txt->ID == m_req.ID() && txt->TrailerOk();
}

// Waits for the answer file and leaves its contents in m_resp. When the host interrupts the wait,
// the method returns normally with m_resp cleared, so callers must expect an empty answer.
void TFscTEFDClass::LerRespostaRequisicao()
{
    ExigirRequisicaoIniciada();
    m_resp->Clear();
    // The wait below has no time limit, so a locked keyboard is released first, except for CNF and
    // ATV.
    if (!QStringLiteral("CNF|ATV").contains(m_req.Header()) && m_dono->TecladoBloqueado())
        m_dono->BloquearMouseTeclado(false);
    m_dono->SetEstadoResp(respAguardandoResposta);
    for (;;) {
        Espera(m_arqResp, 0);
        if (!QFile::exists(m_arqResp))
            break; // interrupted by the host
        GravaLog(m_nome + QStringLiteral(" , Verificando conteudo de: ") + m_arqResp);
        try {
            m_resp->LeArquivo(m_arqResp);
        } catch (const EFscTEFArquivo &) {
            // A file that cannot be read is treated as an empty answer, which in the file form
            // fails ConferirResposta and is deleted below before waiting again.
            m_resp->Clear();
        }
        // An answer refused unread (larger than any answer is) ends the wait with its refusal.
        const bool recusadaSemLer = m_resp->Conteudo.Count() == 0 && !m_resp->Recusa.isEmpty();
        if (recusadaSemLer || ConferirResposta())
            break;
        GravaLog(m_nome + QStringLiteral(" , Arquivo inválido desprezado: \"") + m_arqResp +
                 QStringLiteral("\"\r\n") + ConteudoParaLog(m_resp->Conteudo));
        m_resp->Clear();
        TFscTEFD::ApagarArquivoConferido(m_arqResp);
    }
    if (LogDebug)
        GravaLog(ConteudoParaLog(m_resp->Conteudo));
    m_resp->TipoGP = m_tipo;
    m_dono->SetEstadoResp(respNenhum);
    TFscTEFD::ApagarArquivoConferido(m_arqReq);
    // Comes last because it may throw; the response state is already reset and the request file
    // removed by then.
    RecusaRespostaInvalida();
}

// An answer whose counts go beyond what it holds is neither confirmed nor kept: its file stays for the
// start-up sweep, as an answer never taken.
void TFscTEFDClass::RecusaRespostaInvalida()
{
    if (m_resp->Recusa.isEmpty())
        return;
    // Copied before Clear, which empties the answer that holds the reason.
    const QString motivo = m_resp->Recusa;
    GravaLog(m_nome + QStringLiteral(" , ") + motivo);
    m_resp->Clear();
    throw EFscTEFDErro(motivo + QStringLiteral("\r\nA transação não foi confirmada."));
}

void TFscTEFDClass::FinalizarResposta(bool apagarArqResp)
{
    m_dono->SetEstadoResp(respConcluida);
    GravaLog(m_nome + QStringLiteral(" FinalizarResposta: ") + m_req.Header());
    if (apagarArqResp)
        TFscTEFD::ApagarArquivoConferido(m_arqResp);
    // With the header gone, ExigirRequisicaoIniciada throws until a new request is started.
    m_req.Clear();
    m_resp->Clear();
}

QStringList TFscTEFDClass::ArquivosBackup() const
{
    QDir pasta(m_dono->PathBackup());
    // Sorted by name, so the zero-padded numbers of CopiarResposta come out in order, 001 before
    // 002.
    QStringList nomes = pasta.entryList({QStringLiteral("Fsc_") + m_nome + QStringLiteral("_*.tef")},
                                        QDir::Files, QDir::Name);
    for (QString &n : nomes)
        n = pasta.absoluteFilePath(n);
    return nomes;
}

// Saves the answer under the first free number and returns the path in arqBackup. With 001 and 003
// present, the new file is 002.
void TFscTEFDClass::CopiarResposta(QString &arqBackup)
{
    const QString pasta = m_dono->PathBackup() + QLatin1Char('/');
    for (int n = 1;; ++n) {
        arqBackup = pasta + QStringLiteral("Fsc_%1_%2.tef").arg(m_nome).arg(n, 3, 10, QLatin1Char('0'));
        if (!QFile::exists(arqBackup))
            break;
    }
    GravaLog(m_nome + QStringLiteral(" CopiarResposta: ") + m_resp->Header + QStringLiteral(" - ") +
             QString::number(m_resp->ID) + QStringLiteral(" Arq: ") + arqBackup);
    m_resp->SetArqBackup(arqBackup);
    m_resp->Conteudo.GravarArquivo(arqBackup, true, true);
}

void TFscTEFDClass::ProcessarResposta()
{
    ExigirRequisicaoIniciada();
    GravaLog(m_nome + QStringLiteral(" ProcessarResposta: ") + m_req.Header());
    m_dono->SetEstadoResp(respProcessando);
    // An answer with receipt lines is printed, and its operator message is then shown by
    // ImprimirRelatorio; without lines the message is all there is to show.
    if (m_resp->QtdLinhasComprovante > 0)
        ImprimirRespostaPendente();
    else if (!m_resp->TextoEspecialOperador.isEmpty())
        m_dono->DoExibeMsg(opmOK, m_resp->TextoEspecialOperador);
}

void TFscTEFDClass::ImprimirRespostaPendente()
{
    // The list takes ownership of a copy, because m_resp stays in use for printing and is cleared
    // by any later request. The host's handler receives that list once printing has succeeded.
    auto copia = CriarResposta(m_tipo);
    copia->Assign(*m_resp);
    m_dono->RespostasPendentes().Add(std::move(copia));
    try {
        ImprimirRelatorio();
        if (m_dono->OnDepoisConfirmarTransacoes)
            m_dono->OnDepoisConfirmarTransacoes(m_dono->RespostasPendentes());
    } catch (...) {
        // The list is emptied on failure as well as on success, so a failed report does not count
        // against the balance of the next payment.
        m_dono->RespostasPendentes().Clear();
        throw;
    }
    m_dono->RespostasPendentes().Clear();
}

QChar TFscTEFDClass::EstadoECFOuOutro() const
{
    try {
        return m_dono->EstadoECF();
    } catch (const std::exception &) {
        // A printer that cannot be read is reported as state "O", so callers get a state instead
        // of an exception.
        return QLatin1Char('O');
    }
}

// Prints the receipt copies, asking the operator whether to retry after a printer error, and then
// confirms or undoes the transaction according to the outcome. A final printing failure is thrown
// at the very end.
void TFscTEFDClass::ImprimirRelatorio()
{
    if (m_resp->QtdLinhasComprovante <= 0)
        return;
    ExigirRequisicaoIniciada();
    GravaLog(m_nome + QStringLiteral(" ImprimirRelatorio: ") + m_req.Header());
    QString backup;
    // Written before printing starts, so a stop in the middle leaves a record on disk for the next
    // start.
    if (SalvarArquivoBackup)
        CopiarResposta(backup);
    m_dono->BloquearMouseTeclado(true);
    bool impresso = false;
    for (;;) {
        bool mostrou = false;
        const qint64 inicio = TFscTEFD::Relogio();
        try {
            QChar estado = m_dono->EstadoECF();
            // The printer must be free ("L") before a report can open. Whatever document is open
            // is closed or cancelled according to its state, then the state is read again; a state
            // without a command here ends in the exception unless it has become "L" meanwhile.
            if (estado != QLatin1Char('L')) {
                if (estado == QLatin1Char('C'))
                    m_dono->ComandarECF(opeFechaVinculado);
                else if (estado == QLatin1Char('G') || estado == QLatin1Char('R'))
                    m_dono->ComandarECF(opeFechaGerencial);
                else if (QStringLiteral("NPV").contains(estado))
                    m_dono->ComandarECF(opeCancelaCupom);
                if (m_dono->EstadoECF() != QLatin1Char('L'))
                    throw EFscTEFDECF(QStringLiteral("ECF não está LIVRE"));
            }
            if (!m_resp->TextoEspecialOperador.isEmpty()) {
                m_dono->DoExibeMsg(opmExibirMsgOperador, m_resp->TextoEspecialOperador);
                mostrou = true;
            }
            if (!m_resp->TextoEspecialCliente.isEmpty()) {
                m_dono->DoExibeMsg(opmExibirMsgCliente, m_resp->TextoEspecialCliente);
                mostrou = true;
            }
            bool aberto = false;
            for (int via = 1; via <= m_numVias; ++via) {
                const QStringList &imagem =
                    via == 1 ? m_resp->ImagemComprovante1aVia : m_resp->ImagemComprovante2aVia;
                if (imagem.isEmpty())
                    continue;
                // The report is opened at the first copy that has lines. If the first copy is
                // empty, the second opens the report itself and no request to tear off paper is
                // shown.
                if (!aberto) {
                    m_dono->ComandarECF(opeAbreGerencial);
                    aberto = true;
                } else {
                    m_dono->ComandarECF(opePulaLinhas);
                    m_dono->DoExibeMsg(opmDestaqueVia, QStringLiteral("Destaque a %1ª Via").arg(via));
                }
                m_dono->ECFImprimeVia(trGerencial, via, imagem);
            }
            if (aberto)
                m_dono->ComandarECF(opeFechaGerencial);
            // Set after the report is closed, so a printer error while closing also counts as not
            // printed.
            impresso = true;
        } catch (const EFscTEFDECF &) {
            impresso = false;
        }
        // Messages are taken down after a failed attempt too, since a retry shows them again.
        if (mostrou) {
            m_dono->AguardarTempoMinimoDeExibicao(inicio);
            m_dono->DoExibeMsg(opmRemoverMsgOperador, QString());
            m_dono->DoExibeMsg(opmRemoverMsgCliente, QString());
        }
        // A retry goes through the whole loop body, so printing begins again with the first copy.
        if (impresso ||
            m_dono->DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) !=
                mrYes)
            break;
    }
    if (!backup.isEmpty() && QFile::exists(backup)) {
        const std::unique_ptr<TFscTEFDResp> copia = CriarResposta(m_tipo);
        TFscTEFDResp &relatorio = *copia;
        // CNF and NCN take their values from this copy, because IniciarRequisicao clears m_resp
        // and would empty the arguments while they are being used.
        relatorio.Assign(*m_resp);
        if (relatorio.Confirmar) {
            try {
                // A printed receipt confirms the transaction with CNF; a receipt given up by the
                // operator undoes it with NCN.
                if (impresso)
                    CNF(relatorio.Rede, relatorio.NSU, relatorio.Finalizacao, relatorio.DocumentoVinculado);
                else
                    NCN(relatorio.Rede, relatorio.NSU, relatorio.Finalizacao, relatorio.ValorTotal,
                        relatorio.DocumentoVinculado);
                // the backup records its confirmation before it goes, so a backup that cannot be deleted is
                // not confirmed a second time at the next start
                relatorio.SetCNFEnviado(impresso);
                relatorio.Conteudo.GravarArquivo(backup, true, true);
            } catch (const EFscTEFErro &) {
            }
        }
        try {
            TFscTEFD::ApagarArquivoConferido(backup);
        } catch (const EFscTEFArquivo &e) {
            // Failing to delete the backup is logged and goes no further, so the keyboard is still
            // released below.
            GravaLog(e.mensagem());
        }
    }
    m_dono->BloquearMouseTeclado(false);
    // Thrown after the undo and the unlocking are done; ImprimirRespostaPendente relies on it to
    // skip the host's success handler.
    if (!impresso)
        throw EFscTEFDECF(QStringLiteral("Impressão de Relatório Falhou"));
}

// Checks an amount before a card operation starts and throws with a message for the operator if it
// is not allowed. It also refreshes SaldoAPagar in the pending list from the printer, which
// SaldoRestante needs.
void TFscTEFDClass::ValidarValorTransacao(Currency valor)
{
    valor = ArredondaTEF(valor);
    if (valor <= Currency())
        throw EFscTEFDErro(QStringLiteral("Valor inválido"));
    const QChar estado = m_dono->EstadoECF();
    if (!QStringLiteral("NPV").contains(estado))
        throw EFscTEFDErro(
            QStringLiteral("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\""));
    TFscTEFDRespostasPendentes &p = m_dono->RespostasPendentes();
    p.SaldoAPagar =
        ArredondaTEF(m_dono->InfoECFAsValor(ineSubTotal) - m_dono->InfoECFAsValor(ineTotalAPagar, 0));
    if (m_dono->TrocoMaximo > Currency()) {
        // With change allowed, the amount may exceed the balance by TrocoMaximo plus a small
        // margin: with 80.00 left and 20.00 allowed, 100.00 passes and 110.00 is refused. Without
        // it, the balance is the ceiling.
        if (valor - (p.SaldoRestante() + m_dono->TrocoMaximo) > Currency::fromRaw(100))
            throw EFscTEFDErro(QStringLiteral("Operação TEF permite Troco Máximo de R$ ") +
                               Valor00(m_dono->TrocoMaximo));
    } else if (valor > p.SaldoRestante())
        throw EFscTEFDErro(QStringLiteral("Operação TEF deve ser limitada ao Saldo restante a Pagar"));
    const int limite = m_dono->NumeroMaximoCartoes();
    if (m_dono->MultiplosCartoes() && limite > 0) {
        const QString texto = QStringLiteral("Multiplos Cartões Limitado a %1 operações.").arg(limite);
        if (p.Count() >= limite)
            throw EFscTEFDErro(texto);
        // The last operation allowed must settle the whole balance, since no further card could
        // cover the rest. With a limit of 3 and 2 pending, 3 - 2 is 1, so the third must equal
        // SaldoRestante. This applies to the file-exchange managers.
        if (EhTXT() && valor != p.SaldoRestante() && limite - p.Count() <= 1)
            throw EFscTEFDErro(texto +
                               QStringLiteral("\r\nEsta Operação TEF deve ser igual ao Saldo a Pagar"));
    }
}

} // namespace tavil::shared::tef
