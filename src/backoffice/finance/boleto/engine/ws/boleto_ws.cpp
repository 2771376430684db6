/*
 * Sends each title of the component to its bank and hands the answer to the reader that belongs to
 * the same bank. TBoletoWS::Enviar first has DefinirBanco load a sender and reader pair for the
 * collection type, then takes one title after another through GerarRemessa, Enviar and
 * RetornoEnvio. The answer text passes from sender to reader through FRetornoWS, and both objects
 * are reused from title to title. The base classes of the pair refuse by throwing, so a bank
 * without an interface ends in the same logged and rethrown error path as any other failure.
 */
#include "backoffice/finance/boleto/engine/ws/boleto_ws.h"

#include "backoffice/finance/boleto/engine/layouts/banco_bancoob.h"
#include "backoffice/finance/boleto/engine/layouts/banco_sicredi.h"
#include "backoffice/finance/boleto/engine/ws/bancoob.h"
#include "backoffice/finance/boleto/engine/ws/boleto_ws_log.h"
#include "backoffice/finance/boleto/engine/ws/oauth.h"
#include "backoffice/finance/boleto/engine/ws/resposta_http.h"
#include "backoffice/finance/boleto/engine/ws/sicredi_apiecomm.h"
#include "backoffice/finance/boleto/engine/ws/sicredi_apiv2.h"
#include "shared/routines/bank_api/bank_api_common.h"

namespace tavil::backoffice::boleto {

namespace {

// Whether the version setting names that variant: its upper-case text "V<n>" or its value as an integer.
bool VersaoE(const QString &versao, int numero)
{
    // "V2", " v2 " and "2" all match number 2; the last one fails this text test and matches as an
    // integer below. An empty setting matches no number.
    if (versao.trimmed().toUpper() == QStringLiteral("V%1").arg(numero))
        return true;
    bool ok = false;
    const int valor = versao.trimmed().toInt(&ok);
    return ok && valor == numero;
}

} // namespace

TEnderecosBoletoWS LeEnderecosBoletoWS()
{
    const QString secao = QStringLiteral("BOLETO_WS");
    auto le = [&](const char *chave) {
        QString valor = shared::LeEnderecoInstalacao(secao, QString::fromLatin1(chave));
        // Every trailing slash goes, so "host//" becomes "host". The token and the CA path pass
        // through here as well.
        while (valor.endsWith(u'/'))
            valor.chop(1);
        return valor;
    };
    TEnderecosBoletoWS e;
    e.SicrediAPI = le("SICREDI_API");
    e.SicrediEcomm = le("SICREDI_ECOMM");
    e.SicoobProducao = le("SICOOB");
    e.SicoobSandbox = le("SICOOB_SANDBOX");
    e.SicoobAutenticacao = le("SICOOB_AUTENTICACAO");
    e.SicoobTokenSandbox = le("SICOOB_TOKEN_SANDBOX");
    e.CaBundle = le("CA_BUNDLE");
    return e;
}

QString TextoMetodoNaoImplementado(const QString &classe, const QString &rotulo)
{
    // Nothing separates the class name from the text: a refusal reads "TBoletoWSClassMetodo Enviar
    // nao Implementado ", trailing space included.
    return classe + QStringLiteral("Metodo %1 nao Implementado ").arg(rotulo);
}

QString TextoOperacaoNaoImplementada(const QString &classe, TOperacao operacao)
{
    return classe +
           QStringLiteral("Operação %1 nao Implementado para este Banco").arg(OperacaoToTexto(operacao));
}

// --- TBoletoWSClass --------------------------------------------------------------------------------------

TBoletoWSClass::TBoletoWSClass(TBoletoWS &ABoletoWS)
    : FBoleto(&ABoletoWS.Boleto()), FBoletoWS(ABoletoWS),
      FOAuth(std::make_unique<TOAuth>(&FHTTPSend, ABoletoWS.Boleto()))
{
}

// Defined here because the header only declares TOAuth, and destroying FOAuth needs the complete
// type. FOAuth holds a pointer to FHTTPSend, so the client must stay declared before it to be
// destroyed after it.
TBoletoWSClass::~TBoletoWSClass() = default;

void TBoletoWSClass::Recusa(const QString &rotulo) const
{
    // NomeClasse is virtual, so the message names the derived class that lacks the method. The
    // throw is also what lets the bool and QString callers end without a return.
    throw EFscBoletoWSException(TextoMetodoNaoImplementado(NomeClasse(), rotulo));
}

QString TBoletoWSClass::GerarRemessa()
{
    FPDadosMsg.clear();
    Recusa(QStringLiteral("Gerar Remessa"));
}

bool TBoletoWSClass::Enviar()
{
    Recusa(QStringLiteral("Enviar"));
}

// --- TRetornoEnvioClass ----------------------------------------------------------------------------------

TRetornoEnvioClass::TRetornoEnvioClass(TFscBoleto &ABoletoWS) : FFscBoleto(ABoletoWS) {}

void TRetornoEnvioClass::Recusa(const QString &rotulo) const
{
    throw EFscBoletoWSException(TextoMetodoNaoImplementado(NomeClasse(), rotulo));
}

bool TRetornoEnvioClass::LerListaRetorno()
{
    // TRetornoEnvioREST::RetornoEnvio comes here for list answers, so a reader that does not
    // override this method throws at that point.
    Recusa(QStringLiteral("LerListaRetorno"));
}

bool TRetornoEnvioClass::LerRetorno(TFscBoletoRetornoWS &)
{
    Recusa(QStringLiteral("LerRetorno"));
}

bool TRetornoEnvioClass::RetornoEnvio(int)
{
    Recusa(QStringLiteral("Retorno Envio"));
}

// --- TBoletoWS -------------------------------------------------------------------------------------------

TBoletoWS::TBoletoWS(TFscBoleto &AOwner, TEnderecosBoletoWS enderecos)
    : FBoleto(AOwner), m_enderecos(std::move(enderecos))
{
    // The path is settled once, here, and the folder may be created now; later changes to the file
    // settings do not move this object's log.
    FArqLOG = CaminhoLogBoletoWS(AOwner, true);
    // A base sender stands in until DefinirBanco runs, which keeps BoletoWSClass() valid. The
    // reader stays null, and TemRetornoBanco reports that.
    FBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
}

TBoletoWS::~TBoletoWS() = default;

void TBoletoWS::DefinirBanco(TFscTipoCobranca banco)
{
    // VersaoDF is read only beyond this test, so for the same collection type the loaded pair
    // stays. The second condition forces a rebuild when an earlier load threw and left no sender.
    if (banco == FBanco && FBoletoWSClass)
        return;
    FBoletoWSClass.reset();
    FRetornoBanco.reset();
    const QString versao = FBoleto.Configuracoes().WebService.VersaoDF;
    switch (banco) {
    case TFscTipoCobranca::cobSicred:
        // Only version 2 selects this pair; an empty or different setting takes the e-commerce one
        // below.
        if (VersaoE(versao, 2)) {
            FBoletoWSClass = std::make_unique<TBoletoW_Sicredi_APIV2>(*this);
            FRetornoBanco = std::make_unique<TRetornoEnvio_Sicredi_APIV2>(FBoleto);
        } else {
            FBoletoWSClass = std::make_unique<TBoletoW_Sicredi_APIECOMM>(*this);
            FRetornoBanco = std::make_unique<TRetornoEnvio_Sicredi_APIECOMM>(FBoleto);
        }
        break;
    case TFscTipoCobranca::cobBancoob:
        // The version-3 interface of Sicoob serves no road of this system: its setting falls to the bases.
        if (!VersaoE(versao, 3)) {
            FBoletoWSClass = std::make_unique<TBoletoW_Bancoob>(*this);
            FRetornoBanco = std::make_unique<TRetornoEnvio_Bancoob>(FBoleto);
            break;
        }
        [[fallthrough]];
    default:
        // Other collection types get a pair too, so sending fails with the refusal text from
        // GerarRemessa and not on a null pointer.
        FBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
        FRetornoBanco = std::make_unique<TRetornoEnvioClass>(FBoleto);
        break;
    }
    FBoletoWSClass->FBoleto = &FBoleto;
    // Stored last, so a constructor that throws above does not mark the new type as loaded.
    FBanco = banco;
}

bool TBoletoWS::Enviar()
{
    // Holds the result of the last title only: sends giving false and then true return true.
    // Earlier failures have to be read from each title's own result.
    bool resultado = false;
    try {
        DefinirBanco(FBoleto.Banco().TipoCobranca());
        auto enviaUm = [&](TFscTitulo *titulo, int indice, bool comCorpo) {
            FBoletoWSClass->FTitulo = titulo;
            const QString corpo = FBoletoWSClass->GerarRemessa();
            resultado = FBoletoWSClass->Enviar();
            FRetornoWS = FBoletoWSClass->FRetornoWS;
            // The reader parses FRetWS, so it must be filled before RetornoEnvio.
            FRetornoBanco->FRetWS = FRetornoWS;
            FRetornoBanco->FEnvWS = comCorpo ? corpo : QString();
            FRetornoBanco->RetornoEnvio(indice);
        };
        TListadeBoletos &titulos = FBoleto.ListadeBoletos();
        if (titulos.Count() == 0) {
            // With no titles, only a list query makes a request, with a null title and no body
            // kept; other operations return false without contacting the bank.
            if (FBoleto.Configuracoes().WebService.Operacao == TOperacao::tpConsulta)
                enviaUm(nullptr, 0, false);
            return resultado;
        }
        for (int i = 0; i < titulos.Count(); ++i)
            enviaUm(titulos.GetObject(i), i, true);
    } catch (const std::exception &erro) {
        const auto *proprio = dynamic_cast<const EFscBoleto *>(&erro);
        const QString mensagem = proprio ? proprio->mensagem() : QString::fromUtf8(erro.what());
        // The reader can still be null here, for instance when loading the pair threw. A code or
        // message in it means there is an exchange to report; otherwise only the exception text is
        // logged.
        if (FRetornoBanco &&
            (FRetornoBanco->CodRetorno() != 0 || !FRetornoBanco->Msg().trimmed().isEmpty())) {
            // The summary carries the last answer, which may hold a payer's document: at the simple level
            // only its status (or the failure to reach the bank) is written.
            const int status = FRetornoBanco->HTTPResultCode();
            const QString resumo =
                status == 0 ? FRetornoBanco->Msg()
                            : QStringLiteral("HTTP_Code=%1 %2").arg(status).arg(RazaoStatusHttp(status));
            // Only %1 is filled here. The two-argument calls below fill %2 and %3 in one pass, so
            // a percent sign inside the bank's answer is not taken for a placeholder.
            const QString linha =
                QStringLiteral("Erro Envio: %1\r\n%2\r\n%3").arg(FRetornoBanco->CodRetorno());
            DoLog(linha.arg(resumo.trimmed(), mensagem), TNivelLog::logSimples);
            DoLog(linha.arg(FRetornoBanco->Msg(), mensagem), TNivelLog::logParanoico);
        } else
            DoLog(QStringLiteral("Falha Envio: ") + mensagem, TNivelLog::logSimples);
        // Rethrows the original exception with its type; titles after the failing one are not
        // sent.
        throw;
    }
    return resultado;
}

void TBoletoWS::DoLog(const QString &AString, TNivelLog ANivelSeveridadeLog)
{
    RegistraLogBoletoWS(FBoleto, FArqLOG, AString, ANivelSeveridadeLog);
}

void TBoletoWS::EscreveLog(const QString &texto)
{
    // Goes straight to the file: unlike DoLog, no level, hook or masking step applies.
    EscreveLinhaLogBoletoWS(FBoleto, FArqLOG, texto);
}

void InstalaBoletoWSBancos(const TEnderecosBoletoWS &enderecos)
{
    RegistraLayoutSicredi();
    RegistraLayoutBancoob();
    // The addresses are captured by copy because the factory outlives this call and its reference
    // parameter.
    InstalaBoletoWS([enderecos](TFscBoleto &boleto) -> std::unique_ptr<TBoletoWSEnvio> {
        return std::make_unique<TBoletoWS>(boleto, enderecos);
    });
}

} // namespace tavil::backoffice::boleto
