/*
 * Runs payment, cheque, cancellation and administrative operations as a dialogue with the CliSiTef
 * library. A public operation goes through Executa(), which opens the function with
 * IniciarFuncaoCliSiTef() and, while the library answers 10000, lets ExecutarDialogoCliSiTef()
 * obey its commands: show messages, ask the operator, store returned fields. The fields gather in
 * m_resp, which is cleared at the start of a function and mapped to properties at the end of the
 * dialogue. Payments are then copied to the pending list, and FinalizarTransacao() later confirms
 * or undoes them by document number. Inicializar() must have run first, and m_aguardando keeps a
 * second request out while a dialogue is open.
 */
#include "shared/payments/tef/tef_clisitef.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>

#include "platform/core/format.h"
#include "shared/payments/tef/tef_componente.h"

namespace tavil::shared::tef {

namespace {

// The status by which the library says the function is still open. Executa() enters the dialogue
// on it and the dialogue loop repeats while it comes back; another value is final, with 0 taken as
// success.
constexpr int kContinua = 10000;

QString Data(TDateTime v)
{
    return platform::FormatDateTime(QStringLiteral("yyyymmdd"), v);
}
// In this format "nn" is the minutes, since "mm" is the month in Data(). 14:05:09 gives "140509".
QString Hora(TDateTime v)
{
    return platform::FormatDateTime(QStringLiteral("hhnnss"), v);
}

// The value of "name=value" in a list, and whether it is there.
bool ValorDaLista(const QStringList &lista, const QString &nome, QString *valor = nullptr)
{
    for (const QString &l : lista) {
        // The name ends at the first "=", so "a=b=c" has the name "a" and the value "b=c". Entries
        // without "=" are passed over, and the first entry that matches wins.
        const int igual = int(l.indexOf(QLatin1Char('=')));
        if (igual >= 0 && l.left(igual).compare(nome, Qt::CaseInsensitive) == 0) {
            if (valor)
                *valor = l.mid(igual + 1);
            return true;
        }
    }
    return false;
}

// Changes the first entry of that name, keeping its spelling, and appends a new one when there is
// none. Setting a value again therefore leaves no duplicate.
void DefineValorDaLista(QStringList &lista, const QString &nome, const QString &valor)
{
    for (QString &l : lista) {
        const int igual = int(l.indexOf(QLatin1Char('=')));
        if (igual >= 0 && l.left(igual).compare(nome, Qt::CaseInsensitive) == 0) {
            l = l.left(igual + 1) + valor;
            return;
        }
    }
    lista << nome + QLatin1Char('=') + valor;
}

// The digits of the trimmed value, left-padded with "0" to the width and cut to it.
QString CampoNumericoCheque(const QString &valor, int largura)
{
    QString d;
    for (QChar c : valor.trimmed())
        if (c.isDigit())
            d += c;
    // rightJustified() pads but does not shorten, so left() does the cutting and keeps the leading
    // digits. "12-3" at width 4 gives "0123", "12345" at width 3 gives "123", and a blank value
    // gives all zeros.
    return d.rightJustified(largura, QLatin1Char('0')).left(largura);
}

} // namespace

// The answer object must be a TFscTEFDRespCliSiTef: RespCliSiTef() casts to that type without
// checking. Code that replaces m_resp has to keep to it.
TFscTEFDCliSiTef::TFscTEFDCliSiTef(TFscTEFD *dono)
    : TFscTEFDClass(dono, gpCliSiTef, QStringLiteral("CliSiTef"))
{
    m_resp = std::make_unique<TFscTEFDRespCliSiTef>();
    m_resp->TipoGP = gpCliSiTef;
}

TFscTEFDCliSiTef::~TFscTEFDCliSiTef() = default;

TFscTEFDRespCliSiTef &TFscTEFDCliSiTef::RespCliSiTef() const
{
    return static_cast<TFscTEFDRespCliSiTef &>(*m_resp);
}

QString TFscTEFDCliSiTef::DocumentoFiscal() const
{
    return m_documentoFiscal.isEmpty() ? QTime::currentTime().toString(QStringLiteral("hhmmss"))
                                       : m_documentoFiscal;
}

TDateTime TFscTEFDCliSiTef::DataHoraFiscal() const
{
    // Reading the date does not use it up. FinalizarTransacao() needs the same value that started
    // the function, and is the one that clears it.
    return m_dataHoraFiscal.isZero() ? TDateTime::now() : m_dataHoraFiscal;
}

QString TFscTEFDCliSiTef::TrocarQuebrasCliSiTef(const QString &texto)
{
    QString r = texto;
    // "/n" here is a slash and the letter n as they stand in the text, not an escape sequence.
    // "A/nB@C" becomes three lines.
    r.replace(QLatin1String("/n"), QLatin1String("\r\n")).replace(QLatin1Char('@'), QLatin1String("\r\n"));
    return r;
}

QString TFscTEFDCliSiTef::FormataValor(Currency valor)
{
    // The amount is rounded to two places before it is formatted, so the text sent to the library
    // agrees with the rounding used for money elsewhere in this layer.
    return platform::FormatFloat(QStringLiteral("#,##0.00"), ArredondaTEF(valor));
}

// Decides two things that go together: the version parameter sent by Inicializar() and the
// "{TipoTratamento=4}" restriction added when a payment starts. It needs a software house name, a
// subtotal handler and payments that are not registered automatically.
bool TFscTEFDCliSiTef::UsaParametrosCielo() const
{
    return !m_dono->Identificacao.SoftwareHouse().isEmpty() && bool(m_dono->OnComandaECFSubtotaliza) &&
           !m_dono->AutoEfetuarPagamento();
}

// Configures the library once; later calls return at once. m_inicializado is set as the last step,
// so after an exception the next call goes through the whole sequence again.
void TFscTEFDCliSiTef::Inicializar()
{
    if (m_inicializado)
        return;
    // Both handlers are checked here because the dialogue calls them without testing them. A
    // missing one then fails at start-up and not in the middle of a transaction.
    if (!OnExibeMenu)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnExibeMenu\" não programado"));
    if (!OnObtemCampo)
        throw EFscTEFDErro(QStringLiteral("Evento \"OnObtemCampo\" não programado"));
    m_api.SetInicializada(true);
    if (PortaPinPad > 0)
        DefineValorDaLista(ParametrosAdicionais, QStringLiteral("PortaPinPad"), QString::number(PortaPinPad));
    // An entry already in the list is left alone, whether the caller put it there or an earlier
    // failed attempt did. The name is padded or cut to exactly 8 characters before "10" is added,
    // so "ABC" gives "ABC", five spaces and "10".
    if (!ValorDaLista(ParametrosAdicionais, QStringLiteral("VersaoAutomacaoCielo")) && UsaParametrosCielo())
        ParametrosAdicionais << QStringLiteral("VersaoAutomacaoCielo=") +
                                    m_dono->Identificacao.SoftwareHouse().leftJustified(8, QLatin1Char(' '),
                                                                                        true) +
                                    QStringLiteral("10");
    // The entries become one bracketed text: "A=1" and "B=2" give "[A=1;B=2]". Joining with line
    // breaks first also turns a break inside an entry into ";". An empty list gives no brackets at
    // all.
    QString parametros = ParametrosAdicionais.join(QLatin1String("\r\n")).trimmed();
    parametros.replace(QLatin1String("\r\n"), QLatin1String(";"));
    if (!parametros.isEmpty())
        parametros = QLatin1Char('[') + parametros + QLatin1Char(']');
    // Sent only when both numbers are known. It forms a bracket group of its own, with a ";"
    // before it if another group is there: "[A=1];[ParmsClient=1=...;2=...]".
    if (!CNPJEstabelecimento.isEmpty() && !CNPJSoftwareHouse.isEmpty())
        parametros +=
            (parametros.isEmpty() ? QStringLiteral("[ParmsClient=1=") : QStringLiteral(";[ParmsClient=1=")) +
            CNPJEstabelecimento + QStringLiteral(";2=") + CNPJSoftwareHouse + QLatin1Char(']');
    // The log is written before the call, and its "Resultado: 0" is the constant passed as fourth
    // argument, not the outcome.
    GravaLog(QStringLiteral("*** ConfiguraIntSiTefInterativoEx. EnderecoIP: ") + EnderecoIP +
             QStringLiteral(" CodigoLoja: ") + CodigoLoja + QStringLiteral(" NumeroTerminal: ") +
             NumeroTerminal + QStringLiteral(" Resultado: 0") + QStringLiteral(" ParametrosAdicionais: ") +
             parametros);
    const int sts = m_api.ConfiguraIntSiTefInterativo(EnderecoIP, CodigoLoja, NumeroTerminal, 0, parametros);
    // An empty translation counts as success; the raw status is not looked at otherwise.
    const QString erro = TFscTEFCliSiTefAPI::TraduzirErroInicializacao(sts);
    if (!erro.isEmpty())
        throw EFscTEFDErro(erro);
    GravaLog(m_nome + QStringLiteral(" Inicializado CliSiTEF"));
    // The pending transactions are checked only now, when the library has been configured.
    VerificarTransacoesPendentesClass(true);
    m_inicializado = true;
}

void TFscTEFDCliSiTef::DesInicializar()
{
    m_api.SetInicializada(false);
    TFscTEFDClass::DesInicializar();
}

void TFscTEFDCliSiTef::AtivarGP()
{
    throw EFscTEFDErro(QStringLiteral("CliSiTef não pode ser ativado localmente"));
}

// Opens a function in the library and prepares m_resp for its fields. Returns the library's
// status: the dialogue may follow only on kContinua. It throws before touching the request when
// the library is not initialized or another dialogue is still open.
int TFscTEFDCliSiTef::IniciarFuncaoCliSiTef(int funcao, const QString &header, QString restricoes,
                                            QString documento, Currency valor)
{
    if (!m_api.Inicializada())
        throw EFscTEFDErro(QStringLiteral("CliSiTEF não inicializado"));
    if (documento.isEmpty())
        documento = DocumentoFiscal();
    if (m_aguardando)
        throw EFscTEFDErro(QStringLiteral("Requisição anterior não concluida"));
    m_req.Clear();
    m_req.SetHeader(header);
    m_req.SetDocumentoVinculado(documento);
    m_req.SetValorTotal(valor);
    // The restriction is added for card and cheque payments only, and not twice when the caller's
    // text already holds it.
    if (!restricoes.contains(QLatin1String("{TipoTratamento=4}")) &&
        (header == QLatin1String("CRT") || header == QLatin1String("CHQ")) && UsaParametrosCielo())
        restricoes += QStringLiteral("{TipoTratamento=4}");
    m_iniciouRequisicao = true;
    // The moment is read once, so date and time cannot fall on different sides of midnight.
    const TDateTime quando = DataHoraFiscal();
    const QString data = Data(quando), hora = Hora(quando), valorTexto = FormataValor(valor);
    // A new function starts with no document marked as finalized. Without this, a document number
    // used again would be skipped by FinalizarTransacao().
    m_documentosProcessados.clear();
    GravaLog(QStringLiteral("*** IniciaFuncaoSiTefInterativo. Modalidade: ") + QString::number(funcao) +
             QStringLiteral(" Valor: ") + valorTexto + QStringLiteral(" Documento: ") + documento +
             QStringLiteral(" Data: ") + data + QStringLiteral(" Hora: ") + hora +
             QStringLiteral(" Operador: ") + Operador + QStringLiteral(" Restricoes: ") + restricoes);
    const int sts =
        m_api.IniciaFuncaoSiTefInterativo(funcao, valorTexto, documento, data, hora, Operador, restricoes);
    m_resp->Clear();
    ++m_idSeq;
    m_resp->Conteudo.GravaInformacao(899, 100, header);
    m_resp->Conteudo.GravaInformacao(899, 101, QString::number(m_idSeq));
    m_resp->Conteudo.GravaInformacao(899, 102, documento);
    TFscTEFInformacao centavos;
    // The amount is stored as digits with two implied places: 12.50 becomes "1250". Zero stays
    // empty, and an empty value writes no line, so an operation without an amount has no 899-103.
    centavos.SetAsValor(valor);
    m_resp->Conteudo.GravaInformacao(899, 103, centavos);
    m_resp->TipoGP = gpCliSiTef;
    m_resp->ConteudoToProperty();
    return sts;
}

// Carries an open function to its end. Each round hands the library the last answer and a
// navigation code, and gets back a command, a field type and a text. The loop ends with the first
// status other than kContinua, which is returned. Keyboard and mouse are blocked meanwhile, except
// while the operator is being asked.
int TFscTEFDCliSiTef::ExecutarDialogoCliSiTef()
{
    QString resposta, msgOperador, msgCliente, titulo;
    bool interromper = false, esperaQRCode = false, interrompeuQRCode = false, respostaDigitada = false;
    int continuaNavegacao = 0;
    // The field types the operator answered, kept so that the closing log can hide their values.
    std::set<int> camposDigitados;
    m_iniciouRequisicao = true;
    m_cancelamento = m_reimpressao = false;
    m_arqBackUp.clear();
    // From here IniciarFuncaoCliSiTef() refuses another request. Both ways out, the exception
    // handler and the normal end, must clear this again.
    m_aguardando = true;
    m_dono->BloquearMouseTeclado(true);
    // the operator's hands are free while the host asks
    auto pergunta = [this](const std::function<void()> &f) {
        m_dono->BloquearMouseTeclado(false);
        try {
            f();
        } catch (...) {
            // The block is restored before the exception goes on, so the state is the same as
            // after a normal answer. The outer handler then lifts it.
            m_dono->BloquearMouseTeclado(true);
            throw;
        }
        m_dono->BloquearMouseTeclado(true);
    };
    // Asks the application whether to stop waiting. With no handler set, the answer is to go on.
    auto aguarda = [this](const QString &arquivo) {
        bool interr = false;
        if (m_dono->OnAguardaResp)
            m_dono->OnAguardaResp(arquivo, 0, interr);
        return interr;
    };
    int sts = 0;
    try {
        do {
            GravaLog(QStringLiteral("ContinuaFuncaoSiTefInterativo, Chamando: Continua = ") +
                     QString::number(continuaNavegacao) + QStringLiteral(" Buffer = ") +
                     (respostaDigitada ? TamanhoParaLog(resposta) : resposta));
            int proximoComando = 0, tipoCampo = 0, tamanhoMinimo = 0, tamanhoMaximo = 0;
            // The buffer works both ways: it carries the answer in and the library's text out.
            QString buffer = resposta;
            sts = m_api.ContinuaFuncaoSiTefInterativo(proximoComando, tipoCampo, tamanhoMinimo, tamanhoMaximo,
                                                      buffer, TFscTEFCliSiTefAPI::kTamanhoBuffer,
                                                      continuaNavegacao);
            // The code lasts one round: 0 goes on, 1 goes back and -1 cancels. It is worked out
            // again below from what this round brings.
            continuaNavegacao = 0;
            const QString mensagem = buffer;
            resposta.clear();
            respostaDigitada = false;
            // Starts as true so that commands which ask nothing are not taken for a cancelled
            // entry.
            bool voltarMenu = false, digitado = true;
            GravaLog(
                QStringLiteral("ContinuaFuncaoSiTefInterativo, Retornos: STS = ") + QString::number(sts) +
                QStringLiteral(" ProximoComando = ") + QString::number(proximoComando) +
                QStringLiteral(" TipoCampo = ") + QString::number(tipoCampo) + QStringLiteral(" Buffer = ") +
                (proximoComando == 0 && CampoOcultoNoLog(tipoCampo) ? TamanhoParaLog(mensagem) : mensagem) +
                QStringLiteral(" Tam.Min = ") + QString::number(tamanhoMinimo) +
                QStringLiteral(" Tam.Max = ") + QString::number(tamanhoMaximo));
            if (sts == kContinua) {
                // Answers prepared by CHQ() and CNC() are found by field type: for type 501 the
                // entry "501=1" gives "1". It is only a starting value, which a question or a menu
                // choice in this round may replace.
                QString pre;
                if (tipoCampo > 0 && ValorDaLista(Respostas, QString::number(tipoCampo), &pre))
                    resposta = pre;
                const bool tempoMinimo = tipoCampo == 5005;
                // Asks for one field. The handler changes resposta, digitado and voltarMenu
                // directly, and the last two decide the navigation code after the switch. A
                // question without text of its own shows the current title.
                auto leCampo = [&](TFscTEFDCliSiTefOperacaoCampo operacao) {
                    const QString t = mensagem.isEmpty() ? titulo : mensagem;
                    pergunta([&] {
                        OnObtemCampo(TrocarQuebrasCliSiTef(t), tamanhoMinimo, tamanhoMaximo, tipoCampo,
                                     operacao, resposta, digitado, voltarMenu);
                    });
                    respostaDigitada = true;
                    camposDigitados.insert(tipoCampo);
                };
                switch (proximoComando) {
                case 0:
                    // Command 0 delivers data instead of asking for something. The field is stored
                    // first, so the backup made for some types just below already includes it.
                    RespCliSiTef().GravaInformacao(tipoCampo, mensagem);
                    switch (tipoCampo) {
                    case 1:
                    case 133:
                    case 952:
                        // Saves the answer while the dialogue is still running. When another of
                        // these fields arrives, CopiarResposta() removes the earlier backup first.
                        CopiarResposta(m_arqBackUp);
                        break;
                    case 15:
                    case 25:
                    case 29:
                        // For these types the line with sequence 0 holds a plain "True" in place
                        // of the library's text: type 15 gives "015-000 = True".
                        RespCliSiTef().Conteudo.GravaInformacao(tipoCampo, 0, QStringLiteral("True"));
                        break;
                    case 56:
                    case 57:
                    case 58:
                        // A reprint has nothing to confirm or undo; with this flag
                        // FinalizarTransacao() returns without calling the library.
                        m_reimpressao = true;
                        break;
                    case 107:
                        esperaQRCode = true;
                        break;
                    case 110:
                        // With this flag FinalizarTransacao() sends a confirmation even when it is
                        // asked to undo.
                        m_cancelamento = true;
                        break;
                    default:
                        break;
                    }
                    break;
                case 1:
                    msgOperador = mensagem;
                    m_dono->DoExibeMsg(opmExibirMsgOperador, TrocarQuebrasCliSiTef(mensagem), tempoMinimo);
                    break;
                case 2:
                    msgCliente = mensagem;
                    m_dono->DoExibeMsg(opmExibirMsgCliente, TrocarQuebrasCliSiTef(mensagem), tempoMinimo);
                    break;
                case 3:
                    msgOperador = msgCliente = mensagem;
                    m_dono->DoExibeMsg(opmExibirMsgOperador, TrocarQuebrasCliSiTef(mensagem), tempoMinimo);
                    m_dono->DoExibeMsg(opmExibirMsgCliente, TrocarQuebrasCliSiTef(mensagem), tempoMinimo);
                    // Once a QR code is expected, this message command also gives the application
                    // a chance to stop the wait, with the same code as command 52.
                    if (esperaQRCode && aguarda(QStringLiteral("52")))
                        interromper = interrompeuQRCode = true;
                    break;
                case 4:
                    titulo = mensagem;
                    break;
                case 11:
                    msgOperador.clear();
                    m_dono->DoExibeMsg(opmRemoverMsgOperador, QString());
                    break;
                case 12:
                    msgCliente.clear();
                    m_dono->DoExibeMsg(opmRemoverMsgCliente, QString());
                    break;
                case 13:
                    msgOperador.clear();
                    msgCliente.clear();
                    m_dono->DoExibeMsg(opmRemoverMsgOperador, QString());
                    m_dono->DoExibeMsg(opmRemoverMsgCliente, QString());
                    break;
                case 14:
                    titulo.clear();
                    break;
                case 20: {
                    const QString pergunta20 = mensagem.isEmpty() ? QStringLiteral("CONFIRMA ?") : mensagem;
                    // The library expects "0" for yes and "1" for no; any reply other than mrYes
                    // counts as no.
                    resposta = m_dono->DoExibeMsg(opmYesNo, TrocarQuebrasCliSiTef(pergunta20)) == mrYes
                                   ? QStringLiteral("0")
                                   : QStringLiteral("1");
                    // A no to this question takes back an interruption asked for earlier.
                    // Otherwise interromper stays set from round to round and would keep sending
                    // -1.
                    if (tipoCampo == 5013 && resposta == QLatin1String("1"))
                        interromper = interrompeuQRCode = false;
                    break;
                }
                case 21: {
                    // The options come as "1:Crédito;2:Débito;". The empty piece after the last
                    // ";" is dropped, so the indexes match what is shown. Choosing index 1 sends
                    // back "2", the text before the colon. An index out of range counts as
                    // cancelling, unless the operator asked to go back.
                    const QStringList opcoes = mensagem.split(QLatin1Char(';'), Qt::SkipEmptyParts);
                    int item = -1;
                    pergunta([&] { OnExibeMenu(TrocarQuebrasCliSiTef(titulo), opcoes, item, voltarMenu); });
                    if (!voltarMenu) {
                        if (item < 0 || item >= opcoes.size())
                            digitado = false;
                        else
                            resposta = opcoes.at(item).section(QLatin1Char(':'), 0, 0);
                    }
                    break;
                }
                case 22:
                    m_dono->DoExibeMsg(opmOK, TrocarQuebrasCliSiTef(mensagem.isEmpty()
                                                                        ? QStringLiteral("PRESSIONE <ENTER>")
                                                                        : mensagem));
                    break;
                case 23:
                    if (aguarda(QStringLiteral("23")))
                        interromper = true;
                    break;
                case 30:
                    leCampo(tcString);
                    // The typed text is kept in the record only when it was really given, not when
                    // the operator cancelled or went back.
                    if (digitado && !voltarMenu)
                        RespCliSiTef().GravaInformacao(tipoCampo, resposta);
                    break;
                case 31:
                    leCampo(tcCMC7);
                    break;
                case 34: {
                    leCampo(tcDouble);
                    // Thousands points are removed before the number is read, so "1.234,50" is
                    // parsed as "1234,50". Text that cannot be read becomes zero, and the answer
                    // is written again in the format used at the start.
                    QString t = resposta.trimmed();
                    t.remove(QLatin1Char('.'));
                    Currency v;
                    if (!platform::TryStrToCurr(t, &v))
                        v = Currency();
                    resposta = FormataValor(v);
                    break;
                }
                case 35:
                    leCampo(tcBarCode);
                    break;
                case 41:
                    leCampo(tcStringMask);
                    break;
                case 50:
                    m_dono->DoExibeQRCode(mensagem);
                    break;
                case 51:
                    m_dono->DoExibeQRCode(QString());
                    break;
                case 52:
                    if (aguarda(QStringLiteral("52")))
                        interromper = interrompeuQRCode = true;
                    break;
                default:
                    break;
                }
            } else
                GravaLog(QStringLiteral("*** ContinuaFuncaoSiTefInterativo, Finalizando: STS = ") +
                         QString::number(sts));
            // Going back comes before cancelling: when both are set, this round sends 1.
            if (voltarMenu)
                continuaNavegacao = 1;
            else if (!digitado || interromper)
                continuaNavegacao = -1;
            // Messages from the step being left would otherwise stay on the screen during the next
            // one.
            if ((voltarMenu && sts == kContinua) || !digitado) {
                m_dono->DoExibeMsg(opmRemoverMsgOperador, QString());
                m_dono->DoExibeMsg(opmRemoverMsgCliente, QString());
            }
        } while (sts == kContinua);
    } catch (...) {
        // Without this the next request would be refused as still open. A backup already written
        // stays on disk, since its removal comes after the loop.
        m_aguardando = false;
        m_dono->BloquearMouseTeclado(false);
        throw;
    }
    // The dialogue has ended, so the intermediate backup is no longer needed. Payments get a new
    // one in ProcessarRespostaPagamento().
    if (!m_arqBackUp.isEmpty() && QFile::exists(m_arqBackUp))
        QFile::remove(m_arqBackUp);
    // An interrupted QR code payment is undone at once, using the document number it was started
    // with. That also marks the document, so a later request to finalize it does nothing.
    if (interrompeuQRCode)
        FinalizarTransacao(false, RespCliSiTef().Valor(899, 102), QString());
    m_dono->BloquearMouseTeclado(false);
    if (LogDebug) {
        // what the operator typed, the receipts and the card holder's data are logged by their length only
        QStringList linhas;
        for (int i = 0; i < m_resp->Conteudo.Count(); ++i) {
            const TFscTEFLinha &l = m_resp->Conteudo.Linha(i);
            // The 899 lines are control data written by the program, so a typed field of that
            // number does not hide them. For hidden lines the key is still logged, with the length
            // in place of the value.
            const bool oculto = (camposDigitados.count(l.Identificacao) && l.Identificacao != 899) ||
                                CampoOcultoNoLog(l.Identificacao);
            linhas << (oculto ? l.Chave() + QStringLiteral(" = ") +
                                    TamanhoParaLog(RespCliSiTef().Valor(l.Identificacao, l.Sequencia))
                              : m_resp->Conteudo.Conteudo().at(i));
        }
        GravaLog(linhas.join(QLatin1String("\r\n")));
    }
    // The fields are mapped once all lines have arrived. Callers read properties such as
    // QtdLinhasComprovante, which would otherwise still show the state from before the dialogue.
    m_resp->ConteudoToProperty();
    m_ultimoSTS = sts;
    m_aguardando = false;
    // Comes after the mapping, so it sees the final fields, and after m_aguardando is cleared, so
    // an exception here would not block the next request.
    RecusaRespostaInvalida();
    return sts;
}

// Says nothing when error messages are switched off or the status has no translation. The status
// itself remains in m_ultimoSTS.
void TFscTEFDCliSiTef::ExibirErroCliSiTef(int sts)
{
    if (!ExibirErroRetorno)
        return;
    const QString erro = TFscTEFCliSiTefAPI::TraduzirErroTransacao(sts);
    if (!erro.isEmpty())
        m_dono->DoExibeMsg(opmOK, erro);
}

// Runs a function from start to end and tells whether its final status was 0. m_ultimoSTS is set
// on both paths, by the dialogue or here when the library did not open one. An immediate 0 is a
// success without a dialogue.
bool TFscTEFDCliSiTef::Executa(int funcao, const QString &header, const QString &restricoes,
                               const QString &documento, Currency valor)
{
    int sts = IniciarFuncaoCliSiTef(funcao, header, restricoes, documento, valor);
    if (sts == kContinua)
        sts = ExecutarDialogoCliSiTef();
    else
        m_ultimoSTS = sts;
    if (sts != 0) {
        ExibirErroCliSiTef(sts);
        return false;
    }
    return true;
}

void TFscTEFDCliSiTef::ATV()
{
    if (Executa(OperacaoATV, QStringLiteral("ATV"), QString(), DocumentoFiscal(), 0))
        ProcessarResposta();
}

bool TFscTEFDCliSiTef::ADM()
{
    if (!Executa(OperacaoADM, QStringLiteral("ADM"), Restricoes, DocumentoFiscal(), 0))
        return false;
    ProcessarResposta();
    return true;
}

bool TFscTEFDCliSiTef::CRT(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
                           int)
{
    // An amount of zero skips the validation and is passed on as it is.
    if (valor != 0)
        ValidarValorTransacao(valor);
    if (!Executa(OperacaoCRT, QStringLiteral("CRT"),
                 Restricoes.isEmpty() ? QStringLiteral("[10]") : Restricoes, documentoVinculado, valor))
        return false;
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

// Starts a cheque operation with the data already known, placed in Respostas as "field type=value"
// for the dialogue to pick up. The list is emptied first, so that answers from an earlier
// operation cannot slip into this one.
bool TFscTEFDCliSiTef::CHQ(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
                           const QString &cmc7, QChar tipoPessoa, const QString &documentoPessoa,
                           TDateTime dataCheque, const QString &banco, const QString &agencia,
                           const QString &agenciaDC, const QString &conta, const QString &contaDC,
                           const QString &cheque, const QString &chequeDC, const QString &compensacao)
{
    if (!documentoVinculado.isEmpty() && valor != 0)
        ValidarValorTransacao(valor);
    Respostas.clear();
    Respostas << QStringLiteral("501=") +
                     (tipoPessoa == QLatin1Char('J') ? QStringLiteral("1") : QStringLiteral("0"));
    if (!documentoPessoa.trimmed().isEmpty()) {
        QString d;
        for (QChar c : documentoPessoa.trimmed())
            if (c.isDigit())
                d += c;
        Respostas << QStringLiteral("502=") + d;
    }
    if (!dataCheque.isZero())
        Respostas << QStringLiteral("506=") +
                         platform::FormatDateTime(QStringLiteral("ddmmyyyy"), dataCheque);
    // The CMC7 line is sent after "1:" when there is one. Otherwise "0:" is followed by
    // fixed-width fields of 3+3+4+1+10+1+6+1 = 29 digits. Their order and widths are all that
    // separates them, so a missing part must still be filled with zeros.
    if (!cmc7.isEmpty())
        Respostas << QStringLiteral("517=1:") + cmc7;
    else
        Respostas << QStringLiteral("517=0:") + CampoNumericoCheque(compensacao, 3) +
                         CampoNumericoCheque(banco, 3) + CampoNumericoCheque(agencia, 4) +
                         CampoNumericoCheque(agenciaDC, 1) + CampoNumericoCheque(conta, 10) +
                         CampoNumericoCheque(contaDC, 1) + CampoNumericoCheque(cheque, 6) +
                         CampoNumericoCheque(chequeDC, 1);
    if (!Executa(OperacaoCHQ, QStringLiteral("CHQ"),
                 Restricoes.isEmpty() ? QStringLiteral("[15;25]") : Restricoes, documentoVinculado, valor))
        return false;
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

// Prepares the data of the transaction to cancel: the amount under two field types, its date and
// its NSU. The amount has no thousands separators here, unlike the one FormataValor() gives to the
// library.
bool TFscTEFDCliSiTef::CNC(const QString &, const QString &nsu, TDateTime dataHoraTransacao, Currency valor,
                           const QString &)
{
    const QString v = platform::FormatFloat(QStringLiteral("0.00"), valor);
    Respostas.clear();
    Respostas << QStringLiteral("146=") + v << QStringLiteral("147=") + v
              << QStringLiteral("515=") +
                     platform::FormatDateTime(QStringLiteral("ddmmyyyy"), dataHoraTransacao)
              << QStringLiteral("516=") + nsu;
    if (!Executa(OperacaoCNC, QStringLiteral("CNC"),
                 Restricoes.isEmpty() ? QStringLiteral("[10]") : Restricoes, DocumentoFiscal(), valor))
        return false;
    ProcessarResposta();
    return true;
}

bool TFscTEFDCliSiTef::PRE(Currency valor, const QString &, int)
{
    if (!Executa(OperacaoPRE, QStringLiteral("PRE"), Restricoes, DocumentoFiscal(), valor))
        return false;
    ProcessarResposta();
    return true;
}

void TFscTEFDCliSiTef::CNF(const QString &, const QString &, const QString &finalizacao,
                           const QString &documentoVinculado)
{
    FinalizarTransacao(true, documentoVinculado, finalizacao);
}

void TFscTEFDCliSiTef::NCN(const QString &, const QString &, const QString &finalizacao, Currency,
                           const QString &documentoVinculado)
{
    FinalizarTransacao(false, documentoVinculado, finalizacao);
}

// Confirms or undoes the transaction of a document, at most once per document since the last
// function was started. Prepared answers are dropped and the request is marked as ended even when
// it returns early.
void TFscTEFDCliSiTef::FinalizarTransacao(bool confirma, const QString &documentoVinculado,
                                          const QString &paramAdic)
{
    Respostas.clear();
    m_iniciouRequisicao = false;
    if (m_reimpressao)
        return;
    // Finalized documents are kept as "123|456|". The bars on both sides make the match exact:
    // "|23|" is not found in "|123|456|", though "23" alone would be.
    if ((QLatin1Char('|') + m_documentosProcessados)
            .contains(QLatin1Char('|') + documentoVinculado + QLatin1Char('|')))
        return;
    // Marked before the library is called, so a repeated call is skipped even if this one fails.
    m_documentosProcessados += documentoVinculado + QLatin1Char('|');
    TDateTime quando;
    // The date set by the application comes first and is used up here. Next is the receipt's own
    // time, if it is later than midnight three days ago, which rules out an empty date. Otherwise
    // the current time is sent.
    if (!m_dataHoraFiscal.isZero()) {
        quando = m_dataHoraFiscal;
        m_dataHoraFiscal = TDateTime();
    } else if (m_resp->DataHoraTransacaoComprovante > TDateTime::today() - 3)
        quando = m_resp->DataHoraTransacaoComprovante;
    else
        quando = TDateTime::now();
    // A cancellation is confirmed whatever was asked. The message below then tells the operator
    // that it went through and that the receipt should be printed again.
    const bool confirmar = confirma || m_cancelamento;
    const QString data = Data(quando), hora = Hora(quando);
    GravaLog(QStringLiteral("*** FinalizaTransacaoSiTefInterativo. Confirma: ") +
             (confirmar ? QStringLiteral("SIM") : QStringLiteral("NAO")) + QStringLiteral(" Documento: ") +
             documentoVinculado + QStringLiteral(" Data: ") + data + QStringLiteral(" Hora: ") + hora);
    m_api.FinalizaFuncaoSiTefInterativo(confirmar ? 1 : 0, documentoVinculado, data, hora, paramAdic);
    // The test is on what was asked, not on what was sent: a cancellation confirmed in place of an
    // undo still has to show its message.
    if (confirma)
        return;
    if (m_cancelamento) {
        m_dono->DoExibeMsg(
            opmOK, QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n%1\r\n"
                                  "(Para Cielo utilizar os 6 últimos dígitos.)")
                       .arg(m_resp->NSU));
        return;
    }
    // State "O" gets the short message; in other states the operator is also told to keep the
    // coupon.
    const QChar estado = EstadoECFOuOutro();
    m_dono->DoExibeMsg(opmOK, estado == QLatin1Char('O')
                                  ? QStringLiteral("Transação não efetuada.")
                                  : QStringLiteral("Transação não efetuada.\r\nFavor reter o Cupom"));
}

// Keeps one backup at a time: the previous file must be gone before a new one is made. The second
// existence test turns a failed removal into an exception.
void TFscTEFDCliSiTef::CopiarResposta(QString &arqBackup)
{
    if (!m_arqBackUp.isEmpty() && QFile::exists(m_arqBackUp)) {
        QFile::remove(m_arqBackUp);
        if (QFile::exists(m_arqBackUp))
            throw EFscTEFDErro(
                QStringLiteral("Não foi possivel apagar o arquivo \"%1\" de backup!").arg(m_arqBackUp));
    }
    // The dialogue passes m_arqBackUp itself as the argument, so this also empties arqBackup
    // before the base class receives it.
    m_arqBackUp.clear();
    TFscTEFDClass::CopiarResposta(arqBackup);
}

void TFscTEFDCliSiTef::ProcessarResposta()
{
    GravaLog(m_nome + QStringLiteral(" ProcessarResposta: ") + m_req.Header());
    m_dono->SetEstadoResp(respProcessando);
    // An answer without receipt lines has nothing to print and ends here.
    if (m_resp->QtdLinhasComprovante <= 0)
        return;
    ImprimirRespostaPendente();
}

// Puts an approved payment in the pending list and, if so configured, registers it in the ECF and
// closes the coupon. A failed registration does not change the result: each return gives true, so
// the result does not say that the payment was kept.
bool TFscTEFDCliSiTef::ProcessarRespostaPagamento(const QString &indiceFPG_ECF, Currency valor)
{
    m_resp->SetIndiceFPG_ECF(indiceFPG_ECF);
    QString backup;
    CopiarResposta(backup);
    m_resp->ViaClienteReduzida = m_dono->ImprimirViaClienteReduzida;
    TFscTEFDRespostasPendentes &pendentes = m_dono->RespostasPendentes();
    // The list gets a copy because m_resp is cleared when the next function starts. The list owns
    // the copy; pendente only points to it and must not be used after the list drops it.
    auto copia = CriarResposta(m_tipo);
    copia->Assign(*m_resp);
    TFscTEFDResp *pendente = copia.get();
    pendentes.Add(std::move(copia));
    if (m_dono->AutoEfetuarPagamento()) {
        bool registrado = false;
        // Repeats the registration for as long as it fails and the operator wants another try.
        // Only EFscTEFDECF is handled; another exception leaves the method with the answer already
        // in the list.
        for (;;) {
            try {
                m_dono->ECFPagamento(indiceFPG_ECF, valor);
                // The balance goes down only after the ECF has accepted the payment, so failed
                // attempts do not subtract it.
                pendentes.SaldoAPagar = ArredondaTEF(pendentes.SaldoAPagar - valor);
                pendente->SetOrdemPagamento(pendentes.Count() + 1);
                registrado = true;
            } catch (const EFscTEFDECF &) {
                if (m_dono->DoExibeMsg(
                        opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) == mrYes)
                    continue;
                // An error while cancelling the coupon is ignored, so that the pending
                // transactions are still cancelled below.
                try {
                    m_dono->ComandarECF(opeCancelaCupom);
                } catch (const EFscTEFErro &) {
                }
            }
            break;
        }
        if (!registrado) {
            m_dono->CancelarTransacoesPendentes();
            return true;
        }
    }
    // When nothing is left to pay, the coupon is closed first and the TEF receipts are printed
    // after it.
    if (pendentes.SaldoRestante() <= 0 && m_dono->AutoFinalizarCupom()) {
        m_dono->FinalizarCupom(false);
        m_dono->ImprimirTransacoesPendentes();
    }
    return true;
}

// A request counts as started from IniciarFuncaoCliSiTef() until FinalizarTransacao(), which
// clears the mark even when it has nothing to send.
void TFscTEFDCliSiTef::ExigirRequisicaoIniciada()
{
    if (!m_iniciouRequisicao)
        throw EFscTEFDErro(QStringLiteral("Nenhuma Requisição Iniciada"));
}

bool TFscTEFDCliSiTef::CDP(const QString &entidadeCliente, QString &resposta)
{
    resposta.clear();
    // "F" asks for document type 1, "J" for 2 and other text, lower case included, for 3. An empty
    // reply is reported as false.
    const int tipo = entidadeCliente == QLatin1String("F")   ? 1
                     : entidadeCliente == QLatin1String("J") ? 2
                                                             : 3;
    resposta = ObtemDadoPinPadDiretoEx(tipo, PinPadChaveAcesso, PinPadIdentificador);
    return !resposta.isEmpty();
}

void TFscTEFDCliSiTef::ExibirMensagemPinPad(const QString &msgPinPad)
{
    const int sts = DefineMensagemPermanentePinPad(msgPinPad);
    if (sts == 0)
        return;
    // A status other than 0 that has no translation passes without an exception. Callers who need
    // the exact result can use DefineMensagemPermanentePinPad().
    const QString erro = TFscTEFCliSiTefAPI::TraduzirErroTransacao(sts);
    if (!erro.isEmpty())
        throw EFscTEFDErro(erro);
}

int TFscTEFDCliSiTef::DefineMensagemPermanentePinPad(const QString &mensagem)
{
    return m_api.DefineMensagemPermanentePinPad(mensagem);
}

int TFscTEFDCliSiTef::ObtemQuantidadeTransacoesPendentes(TDateTime data, const QString &cupomFiscal)
{
    return m_api.ObtemQuantidadeTransacoesPendentes(data, cupomFiscal);
}

// The reply comes back through dadosRx and codigoResposta. The library's status is returned as it
// is, with no message or exception made from it here, so the caller has to check it.
int TFscTEFDCliSiTef::EnviaRecebeSiTefDireto(int redeDestino, int funcaoSiTef, int offsetCartao,
                                             const QString &dadosTx, QString &dadosRx, int &codigoResposta,
                                             int tempoEsperaRx, const QString &cupomFiscal, bool confirmar,
                                             const QString &operador)
{
    GravaLog(QStringLiteral("EnviaRecebeSiTefDireto -> Rede:") + QString::number(redeDestino) +
                 QStringLiteral(", FuncaoSiTef:") + QString::number(funcaoSiTef) +
                 QStringLiteral(", OffsetCartao:") + QString::number(offsetCartao) +
                 QStringLiteral(", DadosTx:") + dadosTx + QStringLiteral(", TempoEsperaRx:") +
                 QString::number(tempoEsperaRx) + QStringLiteral(", CuponFiscal:") + cupomFiscal +
                 QStringLiteral(", Confirmar:") +
                 (confirmar ? QStringLiteral("SIM") : QStringLiteral("NAO")) + QStringLiteral(", Operador:") +
                 operador,
             true);
    return m_api.EnviaRecebeSiTefDireto(redeDestino, funcaoSiTef, offsetCartao, dadosTx, dadosRx,
                                        codigoResposta, tempoEsperaRx, cupomFiscal, confirmar, operador);
}

int TFscTEFDCliSiTef::ValidaCampoCodigoEmBarras(const QString &dados, int &tipo)
{
    GravaLog(QStringLiteral("ValidaCampoCodigoEmBarras -> Dados:") + dados);
    return m_api.ValidaCampoCodigoEmBarras(dados, tipo);
}

bool TFscTEFDCliSiTef::VerificaPresencaPinPad()
{
    GravaLog(QStringLiteral("VerificaPresencaPinpad"));
    return m_api.VerificaPresencaPinPad();
}

// Returns the library's text unchanged; CDP() takes an empty one to mean that no data was
// obtained.
QString TFscTEFDCliSiTef::ObtemDadoPinPadDiretoEx(int tipoDocumento, const QString &chaveAcesso,
                                                  const QString &identificador)
{
    return m_api.ObtemDadoPinPadDiretoEx(tipoDocumento, chaveAcesso, identificador);
}

} // namespace tavil::shared::tef
