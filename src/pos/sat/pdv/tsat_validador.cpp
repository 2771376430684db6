// The MF-e card-payment validator of Ceará through the fiscal integrator: a payment announced, the card
// data of a POS payment asked, the card data of a TEF payment told, and the CF-e a payment ended in; the
// card data stored in TB_VFPE.
#include <QDir>
#include <QString>

#include "fiscal/webservices/vfpe.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_vendas_pendentes.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::sat {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Tells a numeric answer of the validator from an error text: the text must be unchanged by the
// removal of everything that is not a digit. Callers trim first, because a surrounding blank would
// make it fail.
bool SoDigitos(const QString &texto)
{
    return shared::ApenasNumeros(texto) == texto;
}

// The first four characters of the number written in decimal (0 stays 0).
int QuatroPrimeiros(int numero)
{
    // Numbers of up to four digits pass unchanged, and 98765 gives 9876.
    return QString::number(numero).left(4).toInt();
}

} // namespace

// Reads the parameter in a short transaction of its own on every call, so a changed key takes
// effect at the next exchange. A parameter that is not set gives an empty text.
QString TSat::ChaveAcessoValidador()
{
    Transaction t(Connection());
    const QString chave = QStringLiteral("SAT_CHAVE_ACESSO_VALIDADOR");
    const QString valor = shared::LeParametrosCompartilhados(Connection(), t, {chave}).value(chave);
    t.commit();
    return valor;
}

// The installation's own key wins; one that is missing or made of blanks falls back to the
// library's default constant.
QString TSat::ChaveRequisicaoFixa()
{
    const QString chave =
        shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CHAVE_REQUISICAO_VALIDADOR"))
            .trimmed();
    return chave.isEmpty() ? fiscal::kChaveAcessoValidadorPadrao : chave;
}

// Commands and answers travel through two folders set in the company's MFE settings, so both must
// match what the integrator program watches. The exchange is logged to LogMFE.txt in the program
// folder. The caller owns the returned client.
std::unique_ptr<fiscal::TFscIntegrador> TSat::CriaIntegradorValidador()
{
    auto integrador = std::make_unique<fiscal::TFscIntegrador>();
    integrador->ComandoIntegrador().SetPastaInput(LeEmpresa(QStringLiteral("MFE"), QStringLiteral("INPUT")));
    integrador->ComandoIntegrador().SetPastaOutput(
        LeEmpresa(QStringLiteral("MFE"), QStringLiteral("OUTPUT")));
    integrador->ArqLOG = QDir(platform::programFolder()).filePath(QStringLiteral("LogMFE.txt"));
    return integrador;
}

// Runs one exchange with the validator and lends the caller's function an integrator that is valid
// only during that call. A fiscal exception is shown and turned into false; any other, such as a
// database error while the function reads its key, goes on to the caller after the component is
// released. The function runs before this method returns, so callers may capture their locals by
// reference.
bool TSat::ExecutaValidador(const std::function<void(fiscal::TFscIntegrador &)> &troca)
{
    std::unique_ptr<TFscSAT> componente;
    try {
        componente = CriaComponenteSat();
        // The component's integrator when the station uses the MF-e Integrador; any other model talks to
        // the validator through a client of its own on the company's MF-e folders (never through the
        // device's library).
        std::unique_ptr<fiscal::TFscIntegrador> proprio;
        // The component keeps ownership of its integrator, so it is used through a plain pointer.
        // The one created here belongs to proprio, which has to live until troca has returned.
        fiscal::TFscIntegrador *integrador = componente->Integrador();
        if (!integrador) {
            proprio = CriaIntegradorValidador();
            integrador = proprio.get();
        }
        troca(*integrador);
    } catch (const fiscal::EFscException &e) {
        LiberaComponenteSat(componente);
        Mensagem(e.mensagem(), MessageKind::Error);
        return false;
    } catch (...) {
        LiberaComponenteSat(componente);
        throw;
    }
    LiberaComponenteSat(componente);
    return true;
}

// Announces a payment to the validator and returns its number. Zero means failure, already shown
// to the user; a negative number means the integrator kept the payment locally. For example,
// payment 57 returns 57, or -57 when the status contains "ArmazenamentoLocal". Callers must
// therefore test the sign before using the value as a queue number.
int TSat::EnviarPagamento(const QString &sSerialPOS, platform::Currency vIcms, platform::Currency vCobranca)
{
    std::unique_ptr<TFscSAT> componente;
    try {
        componente = CriaComponenteSat();
    } catch (...) {
        LiberaComponenteSat(componente);
        throw;
    }
    fiscal::TEnviarPagamento pedido;
    pedido.ChaveAcessoValidador = ChaveAcessoValidador();
    const QString serial = sSerialPOS.trimmed();
    // A real POS has its own request key, looked up by serial number. An empty serial or "tef" in
    // any letter case, as in " TEF ", means there is no registered device, and the fixed key is
    // used. A serial not found in TB_CADASTRO_POS leaves ChaveRequisicao as the request was
    // created.
    if (!serial.isEmpty() && serial.compare(QLatin1String("tef"), Qt::CaseInsensitive) != 0) {
        Transaction t(Connection());
        Query q(Connection(),
                QStringLiteral("select CHAVE_REQUISICAO from TB_CADASTRO_POS where NUMERO_SERIE = :SERIE"),
                &t);
        q.param(QStringLiteral("SERIE")).setString(serial);
        q.open();
        if (!q.eof())
            pedido.ChaveRequisicao = q.field(QStringLiteral("CHAVE_REQUISICAO")).asString().trimmed();
        q.close();
        t.commit();
    } else {
        pedido.ChaveRequisicao = ChaveRequisicaoFixa();
    }
    pedido.Estabelecimento = QStringLiteral("10");
    pedido.SerialPOS = sSerialPOS;
    pedido.CNPJ = TEmitente::CNPJ;
    pedido.IcmsBase = vIcms.toDouble();
    pedido.ValorTotalVenda = vCobranca.toDouble();
    pedido.HabilitarMultiplosPagamentos = true;
    pedido.HabilitarControleAntiFraude = false;
    pedido.CodigoMoeda = QStringLiteral("BRL");
    pedido.EmitirCupomNFCE = false;
    pedido.OrigemPagamento = QStringLiteral("estabelecimento");

    // Declared outside the try because the number and the status are examined after the component
    // has been released.
    fiscal::TRespostaPagamento resposta;
    try {
        auto integrador = CriaIntegradorValidador();
        resposta = fiscal::EnviarPagamento(*integrador, pedido);
    } catch (const fiscal::EFscException &e) {
        LiberaComponenteSat(componente);
        Mensagem(e.mensagem(), MessageKind::Error);
        return 0;
    } catch (...) {
        LiberaComponenteSat(componente);
        throw;
    }
    LiberaComponenteSat(componente);
    // The exchange itself can succeed while the validator rejects the payment. The number is then
    // zero and the integrator's text holds the reason shown.
    if (resposta.IDPagamento == 0) {
        Mensagem(QStringLiteral("Erro ao validar o pagamento: \r\r") + resposta.IntegradorResposta.Valor,
                 MessageKind::Error);
        return 0;
    }
    return resposta.StatusPagamento.contains(QLatin1String("ArmazenamentoLocal")) ? -resposta.IDPagamento
                                                                                  : resposta.IDPagamento;
}

// Inserts one card record and returns its ID. Text fields are partly trimmed and the numbers that
// may be absent become NULL; the insert is committed here, apart from any transaction of the
// caller. Database errors are not caught and reach the caller.
int TSat::GravaVFPe(const TLinhaVFPe &linha)
{
    Transaction t(Connection());
    // The ID is drawn before the insert so that it can be returned without reading the row back.
    // RDB$DATABASE has exactly one row, which makes the select yield one value. Generators are not
    // rolled back, so a failed insert leaves a gap in the IDs.
    Query gerador(Connection(), QStringLiteral("select gen_id(GEN_TB_VFPE_ID, 1) from RDB$DATABASE"), &t);
    gerador.open();
    const int id = gerador.field(0).asInteger();
    gerador.close();
    Query q(
        Connection(),
        QStringLiteral("insert into TB_VFPE (ID, CODIGO_AUTORIZACAO, BIN, DONO_CARTAO, DATA_EXPIRACAO, "
                       "INSTITUICAO_FINANCEIRA, PARCELAS, ULTIMOS_QUATRO_DIGITOS, VALOR_PAGAMENTO, "
                       "CODIGO_PAGAMENTO, ID_FILA, TIPO, DESC_AUTORIZACAO, ID_PAGAMENTO_LOCAL, "
                       "ID_CADASTRO_POS) values (:ID, "
                       ":CODIGO_AUTORIZACAO, :BIN, :DONO_CARTAO, :DATA_EXPIRACAO, :INSTITUICAO_FINANCEIRA, "
                       ":PARCELAS, :ULTIMOS_QUATRO_DIGITOS, :VALOR_PAGAMENTO, :CODIGO_PAGAMENTO, :ID_FILA, "
                       ":TIPO, :DESC_AUTORIZACAO, :ID_PAGAMENTO_LOCAL, :ID_CADASTRO_POS)"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("CODIGO_AUTORIZACAO")).setString(linha.CodigoAutorizacao);
    q.param(QStringLiteral("BIN")).setString(linha.Bin.trimmed());
    q.param(QStringLiteral("DONO_CARTAO")).setString(linha.DonoCartao.trimmed());
    q.param(QStringLiteral("DATA_EXPIRACAO")).setString(linha.DataExpiracao.trimmed());
    q.param(QStringLiteral("INSTITUICAO_FINANCEIRA")).setString(linha.InstituicaoFinanceira.trimmed());
    q.param(QStringLiteral("PARCELAS")).setInteger(linha.Parcelas);
    q.param(QStringLiteral("ULTIMOS_QUATRO_DIGITOS")).setInteger(QuatroPrimeiros(linha.UltimosQuatroDigitos));
    q.param(QStringLiteral("VALOR_PAGAMENTO")).setCurrency(linha.ValorPagamento);
    q.param(QStringLiteral("CODIGO_PAGAMENTO")).setString(linha.CodigoPagamento);
    // Zero stands for "none" in the three number fields treated this way and is stored as NULL.
    // Rows without a queue number then cannot match the ID_FILA searches in RespostaFiscal.
    if (linha.IDFila)
        q.param(QStringLiteral("ID_FILA")).setInteger(linha.IDFila);
    else
        q.param(QStringLiteral("ID_FILA")).setNull();
    // This one is an optional and not a plain number, so a type of 0 is stored as 0 and only an
    // absent type becomes NULL.
    if (linha.TipoNumero)
        q.param(QStringLiteral("TIPO")).setInteger(*linha.TipoNumero);
    else
        q.param(QStringLiteral("TIPO")).setNull();
    q.param(QStringLiteral("DESC_AUTORIZACAO")).setString(linha.DescAutorizacao);
    if (linha.IDPagamentoLocal)
        q.param(QStringLiteral("ID_PAGAMENTO_LOCAL")).setInteger(linha.IDPagamentoLocal);
    else
        q.param(QStringLiteral("ID_PAGAMENTO_LOCAL")).setNull();
    if (linha.IDCadastroPOS)
        q.param(QStringLiteral("ID_CADASTRO_POS")).setInteger(linha.IDCadastroPOS);
    else
        q.param(QStringLiteral("ID_CADASTRO_POS")).setNull();
    q.execute();
    t.commit();
    return id;
}

// Asks the validator for the card data of a payment made on a POS and stores them. Returns the ID
// of the new TB_VFPE row, or 0 when there is nothing to store. Every successful call inserts a
// row, so calling it twice for the same payment gives two.
int TSat::VerificaStatusValidador(int IDPagamento)
{
    fiscal::TRespostaVerificarStatusValidador resposta;
    if (!ExecutaValidador([&](fiscal::TFscIntegrador &integrador) {
            fiscal::TVerificarStatusValidador pedido;
            pedido.ChaveAcessoValidador = ChaveAcessoValidador();
            pedido.IDFila = IDPagamento;
            pedido.CNPJ = TEmitente::CNPJ;
            resposta = fiscal::VerificarStatusValidador(integrador, pedido);
        }))
        return 0;
    const QString codigo = resposta.CodigoAutorizacao.trimmed();
    // Something other than digits in the authorisation code means the card data are not usable. It
    // ends without a message, unlike the same test in EnviaStatusPagamento.
    if (!SoDigitos(codigo))
        return 0;
    TLinhaVFPe linha;
    linha.CodigoAutorizacao = resposta.CodigoAutorizacao;
    linha.Bin = resposta.Bin;
    linha.DonoCartao = resposta.DonoCartao;
    linha.DataExpiracao = resposta.DataExpiracao;
    linha.InstituicaoFinanceira = resposta.InstituicaoFinanceira;
    linha.Parcelas = resposta.Parcelas;
    linha.UltimosQuatroDigitos = resposta.UltimosQuatroDigitos;
    linha.ValorPagamento = platform::Currency::fromDouble(resposta.ValorPagamento);
    linha.CodigoPagamento = resposta.CodigoPagamento;
    linha.IDFila = resposta.IDFila;
    // The type arrives as text and the column takes a number: "1" is stored as 1, while a text
    // such as "ABC" fails the conversion and leaves the column NULL.
    bool numero = false;
    const int tipo = resposta.Tipo.trimmed().toInt(&numero);
    if (numero)
        linha.TipoNumero = tipo;
    linha.DescAutorizacao = QStringLiteral("POS");
    return GravaVFPe(linha);
}

// Tells the validator the card data of a TEF payment and then stores them, returning the new row's
// ID or 0. With bLocal the exchange is skipped and the data are only stored. The row is written
// after the validator has accepted, so a refused status leaves no record.
int TSat::EnviaStatusPagamento(int pIDPagamento, const QString &pCodigoAutorizacao, const QString &pBin,
                               const QString &pDonoCartao, const QString &pDataExpiracao,
                               const QString &pInstituicaoFinanceira, int pParcelas,
                               const QString &pCodigoPagamento, platform::Currency pValorPagamento,
                               const QString &pTipo, int pUltimosQuatroDigitos, bool bLocal)
{
    if (!bLocal) {
        fiscal::TRespostaStatusPagamento resposta;
        if (!ExecutaValidador([&](fiscal::TFscIntegrador &integrador) {
                fiscal::TStatusPagamento status;
                status.ChaveAcessoValidador = ChaveAcessoValidador();
                status.CodigoAutorizacao = pCodigoAutorizacao;
                status.Bin = pBin;
                status.DonoCartao = pDonoCartao;
                status.DataExpiracao = pDataExpiracao;
                status.InstituicaoFinanceira = pInstituicaoFinanceira;
                status.Parcelas = pParcelas;
                status.CodigoPagamento = pCodigoPagamento;
                status.ValorPagamento = pValorPagamento.toDouble();
                status.IDFila = pIDPagamento;
                status.Tipo = pTipo;
                status.UltimosQuatroDigitos = pUltimosQuatroDigitos;
                resposta = fiscal::EnviarStatusPagamento(integrador, status);
            }))
            return 0;
        // The answer is a number when the status was taken; anything else is treated as the error
        // text and shown as it came.
        if (!SoDigitos(resposta.Retorno.trimmed())) {
            Mensagem(QStringLiteral("Não foi possível enviar o status do pagamento: \r\r") + resposta.Retorno,
                     MessageKind::Error);
            return 0;
        }
    }
    TLinhaVFPe linha;
    linha.CodigoAutorizacao = pCodigoAutorizacao;
    linha.Bin = pBin;
    linha.DonoCartao = pDonoCartao;
    linha.DataExpiracao = pDataExpiracao;
    linha.InstituicaoFinanceira = pInstituicaoFinanceira;
    linha.Parcelas = pParcelas;
    linha.UltimosQuatroDigitos = pUltimosQuatroDigitos;
    linha.ValorPagamento = pValorPagamento;
    linha.CodigoPagamento = pCodigoPagamento;
    // The stored type is fixed for TEF rows; pTipo goes to the validator and is not kept in the
    // row.
    linha.TipoNumero = 1;
    linha.DescAutorizacao = QStringLiteral("TEF");
    // The same number goes to one of two columns. A payment kept locally has no queue number yet,
    // so putting it in ID_FILA could make RespostaFiscal take it for another payment's queue
    // entry.
    if (bLocal)
        linha.IDPagamentoLocal = pIDPagamento;
    else
        linha.IDFila = pIDPagamento;
    return GravaVFPe(linha);
}

// Reports to the validator the CF-e in which a payment ended. The data are gathered in one
// transaction, the exchange runs outside any transaction of this method, and the validator's
// number is stored in a second one. Thus a slow integrator does not keep the first transaction
// open.
QString TSat::RespostaFiscal(int pIDFila)
{
    fiscal::TRespostaFiscal pedido;
    {
        Transaction t(Connection());
        // The queue's payment, the sale it belongs to and that sale's CF-e.
        Query q(Connection(),
                QStringLiteral(
                    "select first 1 vf.CODIGO_AUTORIZACAO, vf.CODIGO_PAGAMENTO, vf.TIPO, "
                    "vf.INSTITUICAO_FINANCEIRA, vf.ID_NUMPAG from TB_VFPE vf where vf.ID_FILA = :FILA"),
                &t);
        q.param(QStringLiteral("FILA")).setInteger(pIDFila);
        q.open();
        // Zero covers both a queue number without a row and a card record not yet tied to a
        // payment of a sale. Either way LinhaSATVenda is not asked and the empty record's existe
        // flag ends the method before the validator is contacted.
        const int venda = q.eof() || q.field(QStringLiteral("ID_NUMPAG")).isNull()
                              ? 0
                              : VendaDoPagamento(t, q.field(QStringLiteral("ID_NUMPAG")).asInt64());
        const TLinhaDocumentoVenda sat = venda > 0 ? LinhaSATVenda(t, venda) : TLinhaDocumentoVenda();
        if (!sat.existe) {
            t.commit();
            return {};
        }
        pedido.IDFila = pIDFila;
        pedido.ChaveAcesso = sat.chave;
        // The request's names differ from the columns: Nsu is filled from the authorisation code
        // and NumerodeAprovacao from the payment code. The fields must be read before the query is
        // closed.
        pedido.Nsu = q.field(QStringLiteral("CODIGO_AUTORIZACAO")).asString();
        pedido.NumerodeAprovacao = q.field(QStringLiteral("CODIGO_PAGAMENTO")).asString();
        pedido.Bandeira = q.field(QStringLiteral("TIPO")).asString();
        pedido.Adquirente = q.field(QStringLiteral("INSTITUICAO_FINANCEIRA")).asString();
        pedido.NumeroDocumento = sat.numeroCFe;
        q.close();
        t.commit();
    }
    pedido.CNPJ = TEmitente::CNPJ;
    pedido.ImpressaoFiscal.clear();
    fiscal::TRetornoRespostaFiscal resposta;
    if (!ExecutaValidador([&](fiscal::TFscIntegrador &integrador) {
            pedido.ChaveAcessoValidador = ChaveAcessoValidador();
            resposta = fiscal::RespostaFiscal(integrador, pedido);
        }))
        return {};
    const QString id = resposta.IdRespostaFiscal.trimmed();
    // A non-numeric identifier is the validator's error text. It is shown and the card record
    // stays as it was.
    if (!SoDigitos(id)) {
        Mensagem(resposta.IdRespostaFiscal, MessageKind::Error);
        return {};
    }
    Transaction t(Connection());
    // The search is by queue number, so every TB_VFPE row with this number receives the
    // identifier, whereas the reading above took just one of them.
    Query q(Connection(), QStringLiteral("update TB_VFPE set ID_RESPOSTA_FISCAL = :ID where ID_FILA = :FILA"),
            &t);
    q.param(QStringLiteral("ID")).setString(resposta.IdRespostaFiscal);
    q.param(QStringLiteral("FILA")).setInteger(pIDFila);
    q.execute();
    t.commit();
    return {};
}

} // namespace tavil::pos::sat
