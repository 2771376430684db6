/*
 * Binds the functions of the SiTef client library at run time and wraps each one in a method that
 * takes and returns Qt strings. A call first passes through Vincula, which loads the library and
 * resolves the pointers on first use, then encodes its texts as UTF-8 or code page 1252, calls
 * through the pointer and decodes what comes back. Changing the folder or the file name unloads
 * the library, so the next call binds again from the new place. A library that cannot be bound
 * raises EFscTEFErro, while the library's own failures come back as status numbers or as empty
 * text. Two lookup functions turn those numbers into messages for the operator, one for
 * configuration and one for transactions.
 */
#include "shared/payments/tef/tef_clisitef_api.h"

#include <cstring>
#include <vector>

#include <QDir>

#include "platform/core/cp1252.h"
#include "platform/core/format.h"
#include "shared/payments/tef/tef_arquivo.h"
#include "shared/routines/desktop/launching.h"

namespace tavil::shared::tef {

namespace {

// The function names in binding order.
constexpr const char *kFuncoes[] = {"ConfiguraIntSiTefInterativoEx",
                                    "IniciaFuncaoSiTefInterativo",
                                    "ContinuaFuncaoSiTefInterativo",
                                    "FinalizaFuncaoSiTefInterativo",
                                    "EscreveMensagemPermanentePinPad",
                                    "ObtemQuantidadeTransacoesPendentes",
                                    "ValidaCampoCodigoEmBarras",
                                    "EnviaRecebeSiTefDireto",
                                    "VerificaPresencaPinPad",
                                    "ObtemDadoPinPadDiretoEx",
                                    "LeDigitoPinPad"};

// Drops spaces and NUL characters from the end only: "AB" followed by a space, a NUL and a space
// goes from length 5 to 2. Leading blanks stay, because ObtemDadoPinPadDiretoEx cuts its answer by
// position.
QString SemBrancosFinais(const QString &texto)
{
    int n = int(texto.size());
    while (n > 0 && (texto.at(n - 1).isSpace() || texto.at(n - 1).unicode() == 0))
        --n;
    return texto.left(n);
}

} // namespace

// The library is released together with the object, so no pointer taken from it may outlive this
// instance.
TFscTEFCliSiTefAPI::~TFscTEFCliSiTefAPI()
{
    Desvincula();
}

void TFscTEFCliSiTefAPI::SetPathDLL(const QString &pasta)
{
    // Setting the same folder again keeps the loaded library; only a real change costs an unload
    // and a new binding.
    if (pasta == m_pathDLL)
        return;
    Desvincula();
    m_pathDLL = pasta;
}

void TFscTEFCliSiTefAPI::SetNomeBiblioteca(const QString &nome)
{
    // A blank name selects the default library. The comparison below uses the trimmed name, so
    // surrounding spaces alone do not cause an unload.
    const QString n = nome.trimmed().isEmpty() ? NomeBibliotecaPadrao() : nome.trimmed();
    if (n == m_nomeBiblioteca)
        return;
    Desvincula();
    m_nomeBiblioteca = n;
}

// Joins folder and name with exactly one slash added when it is lacking: "/opt/tef" and "x.so"
// give "/opt/tef/x.so". Without a folder the bare name is returned, which Vincula refuses to load.
QString TFscTEFCliSiTefAPI::ArquivoBiblioteca() const
{
    QString pasta = m_pathDLL.trimmed();
    if (pasta.isEmpty())
        return m_nomeBiblioteca;
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + m_nomeBiblioteca;
}

// Passing true may throw, since it binds at once instead of waiting for the first call; passing
// false unloads the library.
void TFscTEFCliSiTefAPI::SetInicializada(bool valor)
{
    if (valor)
        Vincula();
    else
        Desvincula();
}

// Outside code: only a file named by an absolute folder, of the installation's owner and writable by it
// alone, is loaded; anything else fails as a missing library does, naming the first function.
void TFscTEFCliSiTefAPI::Vincula()
{
    // The wrappers call this every time, so a library already bound must cost no more than this
    // test.
    if (m_inicializada)
        return;
    const QString arquivo = ArquivoBiblioteca();
    // Builds the exception without throwing it, so that each failure point below names the
    // function it stopped at.
    auto falha = [&arquivo](const char *funcao) {
        return EFscTEFErro(QStringLiteral("Erro ao carregar a função:") + QLatin1String(funcao) +
                           QStringLiteral(" de: ") + arquivo);
    };
    if (!m_biblioteca.Carregada()) {
        const QString pasta = m_pathDLL.trimmed();
        // The order of these tests matters: loading a library runs its start-up code, so the
        // folder and file checks must come before Carregar, and the short-circuit guarantees that.
        if (pasta.isEmpty() || !QDir::isAbsolutePath(pasta) ||
            !ArquivoInstalacaoConfiavel(arquivo, pasta, false) || !m_biblioteca.Carregar(arquivo))
            throw falha(kFuncoes[0]);
    }
    // Each entry must stand at the same index as its name in kFuncoes. The pointers are untyped
    // here, so a swapped pair would compile and then call a function with the wrong arguments.
    void **ponteiros[] = {reinterpret_cast<void **>(&xConfiguraIntSiTefInterativoEx),
                          reinterpret_cast<void **>(&xIniciaFuncaoSiTefInterativo),
                          reinterpret_cast<void **>(&xContinuaFuncaoSiTefInterativo),
                          reinterpret_cast<void **>(&xFinalizaFuncaoSiTefInterativo),
                          reinterpret_cast<void **>(&xEscreveMensagemPermanentePinPad),
                          reinterpret_cast<void **>(&xObtemQuantidadeTransacoesPendentes),
                          reinterpret_cast<void **>(&xValidaCampoCodigoEmBarras),
                          reinterpret_cast<void **>(&xEnviaRecebeSiTefDireto),
                          reinterpret_cast<void **>(&xVerificaPresencaPinPad),
                          reinterpret_cast<void **>(&xObtemDadoPinPadDiretoEx),
                          reinterpret_cast<void **>(&xLeDigitoPinPad)};
    // Every function is required: one missing export fails the whole binding, even if the caller
    // never needs that function.
    for (size_t i = 0; i < std::size(kFuncoes); ++i) {
        *ponteiros[i] = m_biblioteca.Funcao(kFuncoes[i]);
        if (!*ponteiros[i])
            throw falha(kFuncoes[i]);
    }
    // Set only after the last pointer is resolved, so a failure part way leaves it false and the
    // next call goes through the binding again.
    m_inicializada = true;
}

// Returns the object to its unbound state. The pointers are cleared along with the library because
// they would otherwise refer to code that is no longer loaded, and clearing m_inicializada makes
// the next call bind again.
void TFscTEFCliSiTefAPI::Desvincula()
{
    m_biblioteca.Liberar();
    xConfiguraIntSiTefInterativoEx = nullptr;
    xIniciaFuncaoSiTefInterativo = nullptr;
    xContinuaFuncaoSiTefInterativo = nullptr;
    xFinalizaFuncaoSiTefInterativo = nullptr;
    xEscreveMensagemPermanentePinPad = nullptr;
    xObtemQuantidadeTransacoesPendentes = nullptr;
    xValidaCampoCodigoEmBarras = nullptr;
    xEnviaRecebeSiTefDireto = nullptr;
    xVerificaPresencaPinPad = nullptr;
    xObtemDadoPinPadDiretoEx = nullptr;
    xLeDigitoPinPad = nullptr;
    m_inicializada = false;
}

// The result is measured in bytes, not characters: "ã" takes one byte in code page 1252 and two in
// UTF-8. Buffer limits and lengths must therefore be taken from this result and not from the
// QString.
QByteArray TFscTEFCliSiTefAPI::Codifica(const QString &texto) const
{
    return UsaUTF8 ? texto.toUtf8() : platform::toCp1252(texto);
}

// Reads up to the first NUL or tamanho bytes, whichever comes first, so a fixed buffer that was
// filled to its end is not read past it.
QString TFscTEFCliSiTefAPI::Decodifica(const char *texto, int tamanho) const
{
    const QByteArray bytes(texto, int(strnlen(texto, size_t(tamanho))));
    return SemBrancosFinais(UsaUTF8 ? QString::fromUtf8(bytes) : platform::fromCp1252(bytes));
}

int TFscTEFCliSiTefAPI::ConfiguraIntSiTefInterativo(const QString &pEnderecoIP, const QString &pCodigoLoja,
                                                    const QString &pNumeroTerminal, int configuraResultado,
                                                    const QString &pParametrosAdicionais)
{
    Vincula();
    // A failed binding has already thrown by now; -1 is the answer for a null pointer, and
    // TraduzirErroTransacao words that number as a module that is not initialised.
    if (!xConfiguraIntSiTefInterativoEx)
        return -1;
    // The encoded temporaries live until the end of this full expression, so their pointers are
    // valid during the call and not after it.
    return xConfiguraIntSiTefInterativoEx(Codifica(pEnderecoIP).constData(),
                                          Codifica(pCodigoLoja).constData(),
                                          Codifica(pNumeroTerminal).constData(), int16_t(configuraResultado),
                                          Codifica(pParametrosAdicionais).constData());
}

// Opens an interactive function; the dialogue then proceeds through repeated calls of
// ContinuaFuncaoSiTefInterativo. Value, date and time travel as text and are passed on as the
// caller formatted them.
int TFscTEFCliSiTefAPI::IniciaFuncaoSiTefInterativo(int modalidade, const QString &pValor,
                                                    const QString &pNumeroCuponFiscal,
                                                    const QString &pDataFiscal, const QString &pHorario,
                                                    const QString &pOperador, const QString &pParamAdic)
{
    Vincula();
    if (!xIniciaFuncaoSiTefInterativo)
        return -1;
    return xIniciaFuncaoSiTefInterativo(modalidade, Codifica(pValor).constData(),
                                        Codifica(pNumeroCuponFiscal).constData(),
                                        Codifica(pDataFiscal).constData(), Codifica(pHorario).constData(),
                                        Codifica(pOperador).constData(), Codifica(pParamAdic).constData());
}

// One step of the dialogue. The buffer works both ways: it carries the caller's answer in and the
// library's next text out, and the four numbers are likewise read and then overwritten.
int TFscTEFCliSiTefAPI::ContinuaFuncaoSiTefInterativo(int &proximoComando, int &tipoCampo, int &tamanhoMinimo,
                                                      int &tamanhoMaximo, QString &buffer, int tamMaxBuffer,
                                                      int continuaNavegacao)
{
    Vincula();
    if (!xContinuaFuncaoSiTefInterativo)
        return -1;
    const int tamanho = tamMaxBuffer > 0 ? tamMaxBuffer : kTamanhoBuffer;
    // One byte more than the size told to the library, all zero. With a size of 10 there are 11
    // bytes, and at most 9 of the answer are copied, so the input always ends in a NUL.
    std::vector<char> dados(size_t(tamanho) + 1, '\0');
    const QByteArray entrada = Codifica(buffer);
    std::memcpy(dados.data(), entrada.constData(), size_t(std::min<qsizetype>(entrada.size(), tamanho - 1)));
    // The library writes through pointers to integers of fixed width, so the int references of the
    // caller cannot be passed directly; they are copied in here and copied back after the call.
    int32_t comando = proximoComando, campo = tipoCampo;
    int16_t minimo = int16_t(tamanhoMinimo), maximo = int16_t(tamanhoMaximo);
    const int sts = xContinuaFuncaoSiTefInterativo(&comando, &campo, &minimo, &maximo, dados.data(), tamanho,
                                                   continuaNavegacao);
    proximoComando = comando;
    tipoCampo = campo;
    tamanhoMinimo = minimo;
    tamanhoMaximo = maximo;
    // Replaced whatever the status is, so the caller's answer is gone after the call and must be
    // set again for the next step.
    buffer = Decodifica(dados.data(), tamanho);
    return sts;
}

// The library's function gives no status here, so the caller cannot learn the outcome from this
// call; only a failed binding shows, as an exception.
void TFscTEFCliSiTefAPI::FinalizaFuncaoSiTefInterativo(int pConfirma, const QString &pCupomFiscal,
                                                       const QString &pDataFiscal, const QString &pHoraFiscal,
                                                       const QString &pParamAdic)
{
    Vincula();
    if (!xFinalizaFuncaoSiTefInterativo)
        return;
    xFinalizaFuncaoSiTefInterativo(int16_t(pConfirma), Codifica(pCupomFiscal).constData(),
                                   Codifica(pDataFiscal).constData(), Codifica(pHoraFiscal).constData(),
                                   Codifica(pParamAdic).constData());
}

int TFscTEFCliSiTefAPI::DefineMensagemPermanentePinPad(const QString &mensagem)
{
    Vincula();
    if (!xEscreveMensagemPermanentePinPad)
        return -1;
    return xEscreveMensagemPermanentePinPad(Codifica(mensagem).constData());
}

int TFscTEFCliSiTefAPI::ObtemQuantidadeTransacoesPendentes(platform::TDateTime data,
                                                           const QString &cupomFiscal)
{
    Vincula();
    if (!xObtemQuantidadeTransacoesPendentes)
        return -1;
    // Only digits result, so Latin-1 gives the same bytes under either encoding and UsaUTF8 plays
    // no part.
    const QByteArray d = platform::FormatDateTime(QStringLiteral("yyyymmdd"), data).toLatin1();
    return xObtemQuantidadeTransacoesPendentes(d.constData(), Codifica(cupomFiscal).constData());
}

int TFscTEFCliSiTefAPI::EnviaRecebeSiTefDireto(int redeDestino, int funcaoSiTef, int offsetCartao,
                                               const QString &dadosTx, QString &dadosRx, int &codigoResposta,
                                               int tempoEsperaRx, const QString &cupomFiscal, bool confirmar,
                                               const QString &operador)
{
    Vincula();
    // Cleared before anything can return, so a failed call never leaves the previous answer in the
    // caller's variable.
    dadosRx.clear();
    if (!xEnviaRecebeSiTefDireto)
        return -1;
    std::vector<char> rx(size_t(kTamanhoBuffer) + 1, '\0');
    // Date and time come from a single reading of the clock; two readings around midnight could
    // pair one day's date with the next day's time.
    const platform::TDateTime agora = platform::TDateTime::now();
    const QByteArray tx = Codifica(dadosTx);
    const QByteArray data = platform::FormatDateTime(QStringLiteral("yyyymmdd"), agora).toLatin1();
    // In this format "nn" stands for minutes, as "mm" is the month: 14:05:09 becomes "140509".
    const QByteArray hora = platform::FormatDateTime(QStringLiteral("hhnnss"), agora).toLatin1();
    int16_t codigo = int16_t(codigoResposta);
    // The transmitted length includes the closing NUL, so 5 bytes of data are announced as 6. The
    // response code is both input and output, through a 16-bit copy.
    const int sts = xEnviaRecebeSiTefDireto(
        int16_t(redeDestino), int16_t(funcaoSiTef), int16_t(offsetCartao), tx.constData(),
        int16_t(tx.size() + 1), rx.data(), int16_t(kTamanhoBuffer), &codigo, int16_t(tempoEsperaRx),
        Codifica(cupomFiscal).constData(), data.constData(), hora.constData(), Codifica(operador).constData(),
        int16_t(confirmar ? 1 : 0));
    codigoResposta = codigo;
    // A positive status is used as the number of bytes received, capped at the buffer size; 40
    // means the first 40 bytes are decoded. The count rather than the first NUL sets the end, so
    // NULs inside the answer survive and only trailing ones are removed. Zero or a negative status
    // leaves dadosRx empty.
    if (sts > 0)
        dadosRx = SemBrancosFinais(
            UsaUTF8 ? QString::fromUtf8(rx.data(), std::min(sts, kTamanhoBuffer))
                    : platform::fromCp1252(QByteArray(rx.data(), std::min(sts, kTamanhoBuffer))));
    return sts;
}

// The type is passed in and overwritten with the library's value, whatever status is returned.
int TFscTEFCliSiTefAPI::ValidaCampoCodigoEmBarras(const QString &dados, int &tipo)
{
    Vincula();
    if (!xValidaCampoCodigoEmBarras)
        return -1;
    int16_t t = int16_t(tipo);
    const int sts = xValidaCampoCodigoEmBarras(Codifica(dados).constData(), &t);
    tipo = t;
    return sts;
}

bool TFscTEFCliSiTefAPI::VerificaPresencaPinPad()
{
    Vincula();
    // Only the value 1 counts as present; any other answer, error codes included, reads as no PIN
    // pad.
    return xVerificaPresencaPinPad && xVerificaPresencaPinPad() == 1;
}

// Asks the customer to type a document or phone number on the PIN pad and returns what was typed.
// An unknown type, or any status other than 0, gives an empty string, so the caller cannot tell
// these cases apart.
QString TFscTEFCliSiTefAPI::ObtemDadoPinPadDiretoEx(int tipoDocumento, const QString &chaveAcesso,
                                                    const QString &identificador)
{
    Vincula();
    if (!xObtemDadoPinPadDiretoEx)
        return QString();
    const char *entrada = nullptr;
    // Type 2 asks in two parts, 8 digits and then 6, while the others ask once; this is why its
    // answer is cut differently below. The texts are plain ASCII, identical in both encodings, and
    // go to the library without Codifica. Their blanks are part of the layout and must be kept.
    switch (tipoDocumento) {
    case 1:
        entrada = "011111DIGITE O CPF                    CONFIRME O CPF  |xxx.xxx.xxx-xx  ";
        break;
    case 2:
        entrada =
            "020808CNPJ Entre os 8 digitos iniciais Confirma os 8 ?|xx.xxx.xxx/     0606CNPJ Entre os 6 "
            "digitos finais  Confirma os 6 ? |xxxx-xx         ";
        break;
    case 3:
        entrada = "011111NUMERO CELULAR                  CONFIRME NUMERO |(xx) xxxxx-xxxx  ";
        break;
    default:
        return QString();
    }
    // Zeroed and one byte longer than the 23 that are read back.
    char saida[24] = {};
    if (xObtemDadoPinPadDiretoEx(Codifica(chaveAcesso).constData(), Codifica(identificador).constData(),
                                 entrada, saida) != 0)
        return QString();
    const QString texto = Decodifica(saida, 23);
    // The first 4 characters are skipped, and for type 2 also the 2 that separate the parts: with
    // "n" for a skipped character, "nnnn12345678nn123456" becomes "12345678nn123456" and then
    // "12345678123456".
    if (tipoDocumento == 2)
        return texto.mid(4, 19).remove(8, 2);
    // Takes at most 14 characters after the 4 skipped ones; a shorter answer of 11 digits comes
    // back whole, since mid stops at the end of the text.
    return texto.mid(4, 14);
}

// Returns at most 6 characters, and empty text on any status other than 0.
QString TFscTEFCliSiTefAPI::LeDigitoPinPad(const QString &mensagemDisplay)
{
    Vincula();
    if (!xLeDigitoPinPad)
        return QString();
    char saida[7] = {};
    if (xLeDigitoPinPad(Codifica(mensagemDisplay).constData(), saida) != 0)
        return QString();
    return Decodifica(saida, 6);
}

// Covers the status of ConfiguraIntSiTefInterativo. Numbers without a case, 0 and 4 among them,
// give empty text, so an empty result alone does not prove success.
QString TFscTEFCliSiTefAPI::TraduzirErroInicializacao(int sts)
{
    switch (sts) {
    case 1:
        return QStringLiteral("Endereço IP inválido ou não resolvido");
    case 2:
        return QStringLiteral("Código da loja inválido");
    case 3:
        return QStringLiteral("Código de terminal inválido");
    case 6:
        return QStringLiteral("Erro na inicialização do TCP/IP");
    case 7:
        return QStringLiteral("Falta de memória");
    case 8:
        return QStringLiteral("Não encontrou a CliSiTef ou ela está com problemas");
    case 10:
        return QStringLiteral(
            "Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita) \r\nou "
            "o PinPad não está devidamente configurado no arquivo CliSiTef.ini \r\nou parâmetros "
            "IdLoja e IdTerminal inválidos");
    case 11:
        return QStringLiteral("Dados inválidos passados pela automação.");
    case 12:
        return QStringLiteral(
            "Modo seguro não ativo (possível falta de configuração no servidor SiTef do arquivo .cha).");
    case 13:
        return QStringLiteral(
            "Caminho da DLL inválido (o caminho completo das bibliotecas está muito grande).");
    default:
        return QString();
    }
}

// Covers the status of a transaction, where the sign matters: 0 gives empty text, and negative
// numbers are failures of the call or the dialogue. Here, unlike in TraduzirErroInicializacao,
// every number except 0 yields a message.
QString TFscTEFCliSiTefAPI::TraduzirErroTransacao(int sts)
{
    switch (sts) {
    case 0:
        return QString();
    case -1:
        return QStringLiteral("Módulo não inicializado");
    case -2:
        return QStringLiteral("Operação cancelada pelo operador");
    case -3:
        return QStringLiteral("Fornecido um código de função inválido");
    case -4:
        return QStringLiteral("Falta de memória para rodar a função");
    case -5:
        return QStringLiteral("Sem comunicação com o SiTef");
    case -6:
        return QStringLiteral("Operação cancelada pelo usuário no PinPad");
    case -8:
        return QStringLiteral(
            "A CliSiTef não possui a implementação da função necessária, provavelmente está desatualizada");
    case -9:
        return QStringLiteral(
            "A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma "
            "função iterativa");
    case -10:
        return QStringLiteral("Algum parâmetro obrigatório não foi passado pela automação comercial");
    case -12:
        return QStringLiteral(
            "Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior "
            "não foi executado até o final");
    case -13:
        return QStringLiteral("Documento fiscal não encontrado nos registros da CliSiTef.");
    case -15:
        return QStringLiteral("Operação cancelada pela automação comercial");
    case -20:
        return QStringLiteral("Parâmetro inválido passado para a função");
    case -21:
        return QStringLiteral(
            "Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no pinpad.");
    case -25:
        return QStringLiteral("Erro no Correspondente Bancário: Deve realizar sangria.");
    case -30:
        return QStringLiteral("Erro de acesso a arquivo");
    case -40:
        return QStringLiteral("Transação negada pelo SiTef");
    case -41:
        return QStringLiteral("Dados inválidos");
    case -43:
        return QStringLiteral("Problema na execução de alguma das rotinas no pinpad");
    case -50:
        return QStringLiteral("Transação não segura");
    case -100:
        return QStringLiteral("Result interno do módulo");
    default:
        // Numbers without their own case keep the code in the text: -7 is reported as an internal
        // error "(-7)", and 51 as a refusal by the authoriser "(51)".
        if (sts < 0)
            return QStringLiteral("Erros detectados internamente pela rotina (%1)").arg(sts);
        return QStringLiteral("Negada pelo autorizador (%1)").arg(sts);
    }
}

} // namespace tavil::shared::tef
