/*
 * Registers boletos at a bank's web service and queries registered ones, by filling and driving
 * the engine object m_boleto. The wallet and store rows are read first, CriarBanco turns them into
 * m_banco and configures the engine, CriarBoleto or CriarBoletoRet adds titles, and Enviar or
 * BaixarRetorno sends them and collects one TRetornoWS per answer in m_retornos. GravarDados then
 * stores the result for a receivable. The engine's title list and m_documentos grow together, so
 * an index means the same boleto in both. Differences between banks come from the bank table
 * through WebServiceDoBanco.
 */
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"

#include "backoffice/finance/banks/tabela_bancos.h"

#include <QDir>

#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using namespace classe_boleto_ws;

using boleto::TFscTipoCobranca;
using platform::MessageKind;
using platform::TDateTime;
using platform::db::Query;
using shared::ApenasNumeros;

namespace {

// How the engine's web service speaks with the bank of a clearing code, as its bank's file says.
const bankfiles::TWebServiceBanco &WebServiceDoBanco(int codigo)
{
    // Static, because the function returns a reference that has to stay valid after the call.
    static const bankfiles::TWebServiceBanco nenhum{};
    // The table is keyed by three-digit text: 1 becomes "001", 748 stays "748". A code not in the
    // table gives the empty settings, so callers need no null check.
    const bankfiles::TBanco *b = bankfiles::Banco(QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')));
    return b ? b->WebService : nenhum;
}

// The engine's layouts a bank's file may name for its web service.
const std::pair<const char16_t *, TFscTipoCobranca> kLayoutsWS[] = {
    {u"Sicredi", TFscTipoCobranca::cobSicred}, {u"Bancoob", TFscTipoCobranca::cobBancoob}};

// A cut to n characters (0: whole).
QString Corta(const QString &texto, int n)
{
    return n > 0 ? texto.left(n) : texto;
}

// The certificate and key files the extraction wrote for the bank, in `pasta`.
void ArquivosCertificado(int codigo, const QDir &pasta, QString &certificado, QString &chave)
{
    // Works only if the bank's entry names both files; otherwise the two output texts keep what
    // they held before. The files themselves are not opened or looked for here.
    const bankfiles::TBanco *b = bankfiles::Banco(QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')));
    if (!b || !b->Carteira.ArquivoCertificadoApi || !b->Carteira.ArquivoChaveApi)
        return;
    certificado = pasta.filePath(QString::fromUtf16(b->Carteira.ArquivoCertificadoApi));
    chave = pasta.filePath(QString::fromUtf16(b->Carteira.ArquivoChaveApi));
}

// An invalid date becomes a default TDateTime, so an unset date in TBoleto reaches the engine as
// unset.
TDateTime Data(const QDate &d)
{
    return d.isValid() ? TDateTime::fromDate(d) : TDateTime();
}

// Null and blank columns both come back empty, and the tests on these texts need only one case.
QString Texto(Query &q, const char *campo)
{
    const auto &f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

const QString kFalhaEnvio = QStringLiteral("Ocorreu uma falha ao enviar os boletos! \r\n");

} // namespace

// An empty view gives a struct with empty texts and no error.
TLinhaEmitenteWS LeEmitenteWS(platform::db::Connection &conexao)
{
    TLinhaEmitenteWS e;
    Query q(conexao,
            QStringLiteral("select first 1 NOME, END_TIPO, END_LOGRAD, END_NUMERO, END_BAIRRO, CIDADE, "
                           "UF, END_CEP, NOME_FANTA from V_EMITENTE"));
    q.open();
    if (q.eof())
        return e;
    e.Nome = Texto(q, "NOME");
    e.End_Tipo = Texto(q, "END_TIPO");
    e.End_Lograd = Texto(q, "END_LOGRAD");
    e.End_Numero = Texto(q, "END_NUMERO");
    e.End_Bairro = Texto(q, "END_BAIRRO");
    e.Cidade = Texto(q, "CIDADE");
    e.UF = Texto(q, "UF");
    e.End_Cep = Texto(q, "END_CEP");
    e.Nome_Fanta = Texto(q, "NOME_FANTA");
    return e;
}

// The joins are inner ones, so a wallet whose account, system wallet or bank row is missing counts
// as not found. The struct then comes back with its defaults, ID_CTA_CART included, which is set
// only after a row was read.
TLinhaCarteiraWS LeCarteiraWS(platform::db::Connection &conexao, int idCtaCart)
{
    TLinhaCarteiraWS c;
    Query q(conexao,
            QStringLiteral(
                "select BS.COD_BANCO, C.CLIENT_ID, C.CLIENT_SECRET, C.DEVELOPER_KEY, C.BOLETO_HIBRIDO, "
                "BC.AGENCIA, "
                "C.POSTO_BENEFICIARIO, BC.CONTA, CS.CARTEIRA, C.COD_CEDENTE, C.CONVENIO, C.JUROS_TIPO, "
                "C.COD_PROTESTO, C.JUROS, C.MULTA, C.NEGATIVAR_DIAS, C.PROTESTO_DIAS, C.TIPO_GERACAO "
                "from TB_BANCO_CARTEIRA C "
                "join TB_BANCO_CTA_CART CC on CC.ID_CTA_CART = C.ID_CTA_CART "
                "join TB_BANCO_CART_SIS CS on CS.ID_CARTEIRA = CC.ID_CARTEIRA "
                "join TB_BANCO_CTA BC on BC.ID_CONTA = CC.ID_CONTA "
                "join TB_BANCO_SIS BS on BS.ID_BANCO = BC.ID_BANCO "
                "where C.ID_CTA_CART = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaCart);
    q.open();
    if (q.eof())
        return c;
    c.ID_CTA_CART = idCtaCart;
    c.COD_BANCO = Texto(q, "COD_BANCO");
    c.CLIENT_ID = Texto(q, "CLIENT_ID");
    // The secret and the developer key are not usable as stored; LeSegredo turns them into the
    // values the engine needs.
    c.CLIENT_SECRET = shared::LeSegredo(Texto(q, "CLIENT_SECRET"));
    c.DEVELOPER_KEY = shared::LeSegredo(Texto(q, "DEVELOPER_KEY"));
    c.BOLETO_HIBRIDO = Texto(q, "BOLETO_HIBRIDO");
    c.AGENCIA = Texto(q, "AGENCIA");
    c.POSTO_BENEFICIARIO = Texto(q, "POSTO_BENEFICIARIO");
    c.CONTA = Texto(q, "CONTA");
    c.CARTEIRA = Texto(q, "CARTEIRA");
    c.COD_CEDENTE = Texto(q, "COD_CEDENTE");
    c.CONVENIO = Texto(q, "CONVENIO");
    c.JUROS_TIPO = Texto(q, "JUROS_TIPO");
    c.COD_PROTESTO = Texto(q, "COD_PROTESTO");
    // A null rate counts as 0, and CriarBoleto registers a boleto with 0 interest as exempt.
    c.JUROS = q.field(QStringLiteral("JUROS")).isNull() ? 0 : q.field(QStringLiteral("JUROS")).asDouble();
    c.MULTA = q.field(QStringLiteral("MULTA")).isNull() ? 0 : q.field(QStringLiteral("MULTA")).asDouble();
    c.NEGATIVAR_DIAS = q.field(QStringLiteral("NEGATIVAR_DIAS")).asInteger();
    c.PROTESTO_DIAS = q.field(QStringLiteral("PROTESTO_DIAS")).asInteger();
    c.TIPO_GERACAO = q.field(QStringLiteral("TIPO_GERACAO")).asInteger();
    return c;
}

// Log and certificate files default to the program's folder. ConfigurarBoleto reads pastaArquivos,
// so another folder has to be set before CriarBanco.
TBoletoWS::TBoletoWS()
    : pastaArquivos(platform::programFolder()), enderecos(boleto::LeEnderecosBoletoWS()),
      m_boleto(std::make_unique<boleto::TFscBoleto>())
{
}

TBoletoWS::~TBoletoWS() = default;

// hoje, if set, replaces the system date. The result serves as the processing date of new titles
// and as the engine's clock, so both agree on the day.
QDate TBoletoWS::dataHoje() const
{
    return hoje ? hoje() : QDate::currentDate();
}

// Call this before sending: it fills m_banco from the two rows and then configures the engine from
// it.
void TBoletoWS::CriarBanco(const TLinhaEmitenteWS &emitente, const TLinhaCarteiraWS &carteira)
{
    m_banco.Codigo = carteira.COD_BANCO.toInt();
    m_banco.ClientID = carteira.CLIENT_ID;
    const bankfiles::TWebServiceBanco &servico = WebServiceDoBanco(m_banco.Codigo);
    // Some banks expect the client id in the secret's place as well, as their table entry says.
    m_banco.ClientSecret = servico.ClientIdComoSegredo ? carteira.CLIENT_ID : carteira.CLIENT_SECRET;
    m_banco.KeyUser = carteira.DEVELOPER_KEY;
    // Only the exact text "1" turns Pix on; an empty column leaves it off.
    m_banco.IndicadorPix = carteira.BOLETO_HIBRIDO == QLatin1String("1");

    TCedente &c = m_banco.Cedente;
    c.Nome = emitente.Nome;
    c.Endereco = emitente.End_Tipo + u' ' + emitente.End_Lograd + u' ' + emitente.End_Numero;
    c.Bairro = emitente.End_Bairro;
    c.Cidade = emitente.Cidade;
    c.UF = emitente.UF;
    c.CEP = ApenasNumeros(emitente.End_Cep);
    c.FantasiaCedente = emitente.Nome_Fanta;
    c.CodigoTransmissao = QStringLiteral("4");

    bool numero = false;
    // "1234-5" is reduced to "12345", cut to "1234" and kept as the agency; "123" is padded to
    // "0123". Text without digits fails the conversion and gives "0000".
    const int agencia = ApenasNumeros(carteira.AGENCIA).left(4).toInt(&numero);
    c.Agencia = QStringLiteral("%1").arg(numero ? agencia : 0, 4, 10, QLatin1Char('0'));
    // For "1234-5" the last character, "5", is the check digit. Banks with DigitoAgenciaNoPosto
    // send the beneficiary's post in this field instead.
    c.AgenciaDigito = servico.DigitoAgenciaNoPosto ? carteira.POSTO_BENEFICIARIO : carteira.AGENCIA.right(1);
    const QString conta = ApenasNumeros(carteira.CONTA);
    // The last digit is the check digit: "12345-6" gives account "12345" and digit "6". The lower
    // limit keeps the length from becoming -1 for an empty account.
    c.Conta = conta.left(std::max<qsizetype>(0, conta.size() - 1));
    c.ContaDigito = conta.right(1);
    c.Carteira = carteira.CARTEIRA;
    c.CodigoCedente = carteira.COD_CEDENTE;
    c.Convenio = carteira.CONVENIO;
    c.EspecieDoc = QStringLiteral("DM");
    // Must stay last, since it copies the finished m_banco into the engine.
    ConfigurarBoleto();
}

void TBoletoWS::ConfigurarBoleto()
{
    boleto::InstalaBoletoWSBancos(enderecos); // the layouts of 748 and 756 before the bank is chosen
    boleto::TFscBoleto &b = *m_boleto;
    // The callback holds this object's address, so the object must stay in place while the engine
    // uses its clock.
    b.Relogio = [this] { return TDateTime::fromDate(dataHoje()); };
    boleto::TFscWebService &ws = b.Configuracoes().WebService;
    ws.Ambiente = fiscal::TfscTipoAmbiente::taProducao;
    boleto::TFscArquivos &arquivos = b.Configuracoes().Arquivos;
    arquivos.LogNivel = boleto::TNivelLog::logSimples;
    arquivos.PathGravarRegistro = pastaArquivos;
    arquivos.NomeArquivoLog = QStringLiteral("ArqBoletoWS.log");

    boleto::TFscCedenteWS &cws = b.Cedente().CedenteWS();
    // Certificates are looked for in the same folder that receives the log.
    const QDir pasta(pastaArquivos);
    const bankfiles::TWebServiceBanco &banco = WebServiceDoBanco(m_banco.Codigo);
    // Compares the characters of the name, not the pointers. A bank that names no layout, or one
    // not in the list, passes through without choosing a billing type here.
    for (const auto &[nome, tipo] : kLayoutsWS)
        if (banco.Layout && QStringView(banco.Layout) == QStringView(nome)) {
            b.Banco().SetTipoCobranca(tipo);
            b.Banco().SetTamanhoMaximoNossoNum(banco.LarguraNossoNumero);
            // Having a client secret selects the bank's newer way of access, with its version,
            // certificate files and scope. Without one these settings are not touched in this
            // block.
            if (banco.VersaoComSegredo && !m_banco.ClientSecret.isEmpty()) {
                ws.VersaoDF = QString::fromUtf16(banco.VersaoComSegredo);
                ArquivosCertificado(m_banco.Codigo, pasta, ws.ArquivoCRT, ws.ArquivoKEY);
                cws.Scope = QString::fromUtf16(banco.Escopo);
            }
        }
    cws.ClientID = m_banco.ClientID;
    cws.ClientSecret = m_banco.ClientSecret;
    cws.KeyUser = m_banco.KeyUser;
    cws.IndicadorPix = m_banco.IndicadorPix;
    ws.TimeOut = 30000;
    // For banks that need the certificate whether or not a secret or a listed layout was found
    // above.
    if (banco.CertificadoSempre) {
        ArquivosCertificado(m_banco.Codigo, pasta, ws.ArquivoCRT, ws.ArquivoKEY);
        cws.Scope = QString::fromUtf16(banco.Escopo);
    }

    const TCedente &c = m_banco.Cedente;
    boleto::TFscCedente &ced = b.Cedente();
    ced.CodigoCedente = c.CodigoCedente;
    ced.Convenio = c.Convenio;
    ced.Modalidade = c.Modalidade;
    ced.Nome = c.Nome;
    ced.FantasiaCedente = c.FantasiaCedente;
    ced.CodigoTransmissao = c.CodigoTransmissao;
    // Agency and account arrive here already separated from their check digits by CriarBanco.
    ced.SetAgencia(c.Agencia);
    ced.AgenciaDigito = c.AgenciaDigito;
    ced.SetConta(c.Conta);
    ced.ContaDigito = c.ContaDigito;
    ced.Logradouro = c.Endereco;
    ced.Bairro = c.Bairro;
    ced.Cidade = c.Cidade;
    ced.UF = c.UF;
    ced.CEP = c.CEP;
}

// Tests in a fixed order and stops at the first problem, so the user sees one message at a time.
// Nothing is changed; CriarBoleto calls this before it builds anything.
bool TBoletoWS::ValidaBoletos(const TLinhaCarteiraWS &carteira, const boleto::TBoletoFR &b) const
{
    // Shows the message and returns false, so that each test can report and leave in one
    // statement.
    auto falha = [](const QString &texto) {
        shared::ExibeMensagem(texto, MessageKind::Information);
        return false;
    };
    if (b.carteira.trimmed().isEmpty())
        return falha(QStringLiteral("Não encontramos a carteira para geração do boleto."));
    // Rejects negative amounts as well as zero.
    if (b.valorTitulo <= platform::Currency())
        return falha(QStringLiteral("O valor precisa ser maior que zero, para geração do boleto."));
    if (carteira.COD_BANCO.trimmed().isEmpty())
        return falha(QStringLiteral("Não encontramos o código do banco para geração do boleto."));
    // One of the two is enough; the message comes only if both the street type and the street are
    // blank.
    if (b.tipoLogradouro.trimmed().isEmpty() && b.logradouro.trimmed().isEmpty())
        return falha(QStringLiteral("Não encontramos o Tipo do Logradouro/ Logradouro para geração do "
                                    "boleto.\rInforme do cadastro no cliente."));
    if (b.numero.trimmed().isEmpty())
        return falha(QStringLiteral("Não encontramos o número do logradouro para geração do boleto.\rInforme "
                                    "no cadastro do cliente."));
    if (b.bairro.trimmed().isEmpty())
        return falha(QStringLiteral(
            "Não encontramos o Bairro para geração do boleto.\rInforme do cadastro no cliente."));
    if (b.municipio.trimmed().isEmpty())
        return falha(QStringLiteral(
            "Não encontramos o Município para geração do boleto.\rInforme no cadastro do cliente."));
    if (b.uf.trimmed().isEmpty())
        return falha(QStringLiteral(
            "Não encontramos a UF do Logradouro para geração do boleto.\rInforme do cadastro no cliente."));
    // Tested after removing everything but digits, so a postcode made of punctuation alone counts
    // as missing.
    if (ApenasNumeros(b.cep).isEmpty())
        return falha(QStringLiteral(
            "Não encontramos o CEP do logradouro para geração do boleto.\rInforme no cadastro do cliente."));
    return true;
}

// False means the boleto was refused and neither the engine's list nor m_documentos has changed;
// titles added earlier remain.
bool TBoletoWS::CriarBoleto(const TLinhaCarteiraWS &carteira, const boleto::TBoletoFR &b)
{
    if (!ValidaBoletos(carteira, b))
        return false;
    TBoleto t;
    // The receivable's id travels as SeuNumero and comes back in TRetornoWS, which lets the caller
    // match an answer to its record.
    t.ID = QString::number(b.idCtaRec);
    t.Vencimento = b.dtVencimento;
    t.DataDocumento = b.dtDocumento;
    t.NumeroDocumento = b.numeroDocumento;
    t.EspecieDoc = b.especieDoc;
    t.Aceite = b.aceite;
    t.Carteira = b.carteira;
    t.LocalPagamento = b.localPagamento;
    t.DataProcessamento = dataHoje();
    t.ValorDocumento = b.valorTitulo;
    // "D" means an amount per day and any other text a monthly rate. The zero test below comes
    // second so that it overrides either choice.
    t.CodigoMoraJuros = carteira.JUROS_TIPO == QLatin1String("D") ? boleto::TFscCodigoJuros::cjValorDia
                                                                  : boleto::TFscCodigoJuros::cjTaxaMensal;
    if (carteira.JUROS == 0)
        t.CodigoMoraJuros = boleto::TFscCodigoJuros::cjIsento;
    // Taken from the wallet passed in, not from m_banco, so this must be the same wallet that was
    // given to CriarBanco.
    const bankfiles::TWebServiceBanco &banco = WebServiceDoBanco(carteira.COD_BANCO.toInt());
    // For other banks the number stays empty in the request; Enviar reads the bank's number from
    // the answer in either case.
    if (banco.NossoNumeroNoTitulo)
        t.NossoNumero = b.nossoNumero;
    if (banco.CodigoMora)
        t.CodigoMora = QString::fromUtf16(banco.CodigoMora);
    t.ValorMoraJuros = carteira.JUROS;
    // Interest starts the day after the due date: due on the 10th, it counts from the 11th.
    t.DataMoraJuros = t.Vencimento.addDays(1);
    t.PercentualMulta = carteira.MULTA;
    t.DiasDeNegativacao = carteira.NEGATIVAR_DIAS;
    t.DiasDeProtesto = carteira.PROTESTO_DIAS;
    // The kind of days matters only with a protest period. The flag tells IncluirTitulo that a
    // kind was chosen: "1" means calendar days, anything else working days.
    if (t.DiasDeProtesto > 0) {
        t.TipoDiasProtestoDefinido = true;
        t.TipoDiasProtesto = carteira.COD_PROTESTO == QLatin1String("1")
                                 ? boleto::TFscTipoDiasIntrucao::diCorridos
                                 : boleto::TFscTipoDiasIntrucao::diUteis;
    }
    TSacado &s = t.Sacado;
    // Name and street are cut to the bank's widths before TrocaAcentos runs, so the width is
    // counted on the accented text.
    s.NomeSacado = Corta(b.nomeSacado, banco.LarguraNome);
    // The CPF is used when filled, even if a CNPJ is present too.
    s.CNPJCPF = !b.cpf.trimmed().isEmpty() ? b.cpf : b.cnpj;
    const QString logradouro = b.tipoLogradouro + u' ' + b.logradouro;
    s.Logradouro = Corta(logradouro, banco.LarguraLogradouro);
    s.Numero = Corta(b.numero, banco.LarguraNumero);
    s.Bairro = b.bairro;
    s.Cidade = b.municipio;
    s.UF = b.uf;
    s.CEP = ApenasNumeros(b.cep);
    s.NomeSacado = shared::TrocaAcentos(s.NomeSacado);
    s.Logradouro = shared::TrocaAcentos(s.Logradouro);
    s.Bairro = shared::TrocaAcentos(s.Bairro);
    s.Cidade = shared::TrocaAcentos(s.Cidade);
    IncluirTitulo(t);
    // Pushed right after the title is added, to keep the index shared with the engine's list.
    // Enviar uses it to name the document in a rejection.
    m_documentos.push_back(b.numeroDocumento);
    return true;
}

// A title for a query: just the bank's number and the document date are filled and the rest keeps
// its defaults. ValidaBoletos is not run, as there is no payer or amount to test.
void TBoletoWS::CriarBoletoRet(const QString &nossoNumero, const QDate &dataDocumento)
{
    TBoleto t;
    t.NossoNumero = nossoNumero;
    t.DataDocumento = dataDocumento;
    IncluirTitulo(t);
    m_documentos.push_back(nossoNumero);
}

// The one place where a TBoleto becomes an engine title, for registration and query alike. The
// title joins the list first and is filled through the reference.
void TBoletoWS::IncluirTitulo(const TBoleto &b)
{
    boleto::TFscTitulo &t = m_boleto->CriarTituloNaLista();
    t.SeuNumero = b.ID;
    t.SetVencimento(Data(b.Vencimento));
    t.DataDocumento = Data(b.DataDocumento);
    t.NumeroDocumento = b.NumeroDocumento;
    t.EspecieDoc = b.EspecieDoc;
    // Anything but "S", an empty text included, counts as not accepted.
    t.Aceite =
        b.Aceite == QLatin1String("S") ? boleto::TFscAceiteTitulo::atSim : boleto::TFscAceiteTitulo::atNao;
    t.DataProcessamento = Data(b.DataProcessamento);
    t.SetCarteira(b.Carteira);
    t.SetNossoNumero(b.NossoNumero);
    t.SetValorDocumento(b.ValorDocumento);
    t.Sacado.NomeSacado = b.Sacado.NomeSacado;
    t.Sacado.CNPJCPF = ApenasNumeros(b.Sacado.CNPJCPF);
    // Decided by length once the punctuation is gone: 14 digits are a CNPJ and mean a company; an
    // 11-digit CPF, or no number at all, means a person.
    t.Sacado.Pessoa =
        t.Sacado.CNPJCPF.size() == 14 ? boleto::TFscPessoa::pJuridica : boleto::TFscPessoa::pFisica;
    t.Sacado.Logradouro = b.Sacado.Logradouro;
    t.Sacado.Numero = b.Sacado.Numero;
    t.Sacado.Bairro = b.Sacado.Bairro;
    t.Sacado.Cidade = b.Sacado.Cidade;
    t.Sacado.UF = b.Sacado.UF;
    t.Sacado.CEP = ApenasNumeros(b.Sacado.CEP);
    t.ValorAbatimento = b.ValorAbatimento;
    t.LocalPagamento = b.LocalPagamento;
    t.ValorMoraJuros = b.ValorMoraJuros;
    t.DataMoraJuros = Data(b.DataMoraJuros);
    t.PercentualMulta = b.PercentualMulta;
    t.DataAbatimento = Data(b.DataAbatimento);
    t.SetDataProtesto(Data(b.DataProtesto));
    // Without a chosen kind of days the engine keeps its own setting.
    if (b.TipoDiasProtestoDefinido)
        t.SetTipoDiasProtesto(b.TipoDiasProtesto);
    t.SetDiasDeProtesto(b.DiasDeProtesto);
    t.CodigoMoraJuros = b.CodigoMoraJuros;
    // Set only if the bank's entry supplied a code, so that an empty text does not replace what
    // the engine holds.
    if (!b.CodigoMora.isEmpty())
        t.SetCodigoMora(b.CodigoMora);
    t.OcorrenciaOriginal.Tipo = b.TipoOcorrencia;
    t.Instrucao1 = b.Instrucao1.trimmed();
    t.Instrucao2 = b.Instrucao2.trimmed();
    t.QtdePagamentoParcial = b.QtdePagamentoParcial;
    // Fixed for each title: payment of a differing amount is not accepted, whatever limits are
    // copied below.
    t.TipoPagamento = boleto::TTipo_Pagamento::tpNao_Aceita_Valor_Divergente;
    t.PercentualMinPagamento = b.PercentualMinPagamento;
    t.PercentualMaxPagamento = b.PercentualMaxPagamento;
    t.ValorMinPagamento = b.ValorMinPagamento;
    t.ValorMaxPagamento = b.ValorMaxPagamento;
    // Payment is accepted until ten days after the due date, so the 10th gives the 20th. The test
    // keeps a query title, which has no due date, without a limit.
    t.DataLimitePagto = Data(b.Vencimento.isValid() ? b.Vencimento.addDays(10) : QDate());
    t.SetDiasDeNegativacao(b.DiasDeNegativacao);
    t.Sacado.SacadoAvalista.CNPJCPF = b.Sacado.SacadoAvalista.CNPJCPF;
    t.Sacado.SacadoAvalista.NomeAvalista = b.Sacado.SacadoAvalista.Nome;
}

int TBoletoWS::QtdeBoletos() const
{
    return m_boleto->ListadeBoletos().Count();
}

// One line per title refused in the last Enviar, as "document: reason". BaixarRetorno does not
// clear it.
QStringList TBoletoWS::Rejeicoes() const
{
    return m_rejeicoes;
}

namespace {

// The part of an answer that registration and query share, with the raw JSON kept beside the
// decoded fields. Only the first rejection of the list is carried over.
std::unique_ptr<TRetornoWS> RetornoBase(const boleto::TFscBoletoRetornoWS &r, const QString &seuNumero)
{
    auto ret = std::make_unique<TRetornoWS>();
    ret->Codigo = r.CodRetorno;
    ret->MsgRetorno = r.MsgRetorno;
    ret->OrigemRetorno = r.OriRetorno;
    ret->HttpResult = QString::number(r.HTTPResultCode);
    ret->JSON = r.JSON;
    ret->SeuNumero = seuNumero;
    if (r.ListaRejeicao.Count() > 0) {
        const boleto::TFscBoletoRejeicao &j = *r.ListaRejeicao.GetObject(0);
        // Filled by position, so the order must follow the members of the rejection struct.
        ret->Rejeicao = {j.Campo, j.Codigo, j.Versao, j.Mensagem, j.Ocorrencia, j.Valor};
    }
    return ret;
}

} // namespace

// Returns false as soon as one answer lacks its typeable line, though the loop goes on and
// collects the rest. Registered and refused titles can therefore stand side by side in m_retornos,
// and the caller should go through them even after false.
bool TBoletoWS::Enviar()
{
    m_retornos.Clear();
    m_rejeicoes.clear();
    bool resultado = true;
    try {
        boleto::InstalaBoletoWSBancos(enderecos);
        // Set on each call, because the same engine object also serves BaixarRetorno with another
        // operation.
        m_boleto->Configuracoes().WebService.Operacao = boleto::TOperacao::tpInclui;
        // The engine's result is only that of the last title: every title's answer is read whatever it says.
        m_boleto->Enviar();
        for (int i = 0; i < m_boleto->TotalListaRetornoWeb(); ++i) {
            // Relies on answer i belonging to title i of the list.
            const boleto::TFscTitulo &titulo = *m_boleto->ListadeBoletos().GetObject(i);
            const boleto::TFscBoletoRetornoWS &r = m_boleto->GetListaRetornoWeb(i);
            auto ret = RetornoBase(r, titulo.SeuNumero);
            const QString documento =
                std::size_t(i) < m_documentos.size() ? m_documentos[std::size_t(i)] : titulo.NumeroDocumento;
            // The typeable line is the proof of registration; neither the HTTP code nor the
            // engine's own result is consulted for it.
            if (!r.DadosRet.IDBoleto.LinhaDig.isEmpty()) {
                ret->IDBoleto = r.DadosRet.IDBoleto.IDBoleto;
                ret->NossoNumero = r.DadosRet.IDBoleto.NossoNum;
                ret->LinhaDigitavel = r.DadosRet.IDBoleto.LinhaDig;
                ret->CodigoBarras = r.DadosRet.IDBoleto.CodBarras;
                ret->NumeroDocumento = r.DadosRet.TituloRet.NumeroDocumento;
                // Prefers the Pix address and falls back to the emv text if the bank sent no
                // address.
                ret->urlPIX = !r.DadosRet.TituloRet.UrlPix.isEmpty() ? r.DadosRet.TituloRet.UrlPix
                                                                     : r.DadosRet.TituloRet.emv;
            } else {
                resultado = false;
                // Takes the most specific reason there is: the first rejection, else the bank's
                // general message, else a fixed text with the HTTP code.
                const QString motivo =
                    r.ListaRejeicao.Count() > 0
                        ? ret->Rejeicao.Versao + QStringLiteral(" - ") + ret->Rejeicao.Mensagem
                        : (!r.MsgRetorno.trimmed().isEmpty()
                               ? r.MsgRetorno.trimmed()
                               : QStringLiteral("o banco não devolveu a linha digitável (HTTP %1)")
                                     .arg(r.HTTPResultCode));
                m_rejeicoes.append(documento + QStringLiteral(": ") + motivo);
            }
            // Added for refused titles too, so that m_retornos keeps the order of the answers. ret
            // is empty after the move and must not be used below.
            m_retornos.Add(std::move(ret));
        }
    } catch (const boleto::EFscBoleto &erro) {
        // The user is told here and the exception goes on to the caller, who must still expect it
        // but need not show it again.
        shared::MostraMensagem(kFalhaEnvio + erro.mensagem(), MessageKind::Information);
        throw;
    }
    return resultado;
}

// Asks the bank for the details of the listed titles. Unlike Enviar it goes by the engine's
// result, and fills number, paid amount and state only when that is true.
bool TBoletoWS::BaixarRetorno()
{
    m_retornos.Clear();
    bool resultado = false;
    try {
        boleto::InstalaBoletoWSBancos(enderecos);
        m_boleto->Configuracoes().WebService.Operacao = boleto::TOperacao::tpConsultaDetalhe;
        resultado = m_boleto->Enviar();
        for (int i = 0; i < m_boleto->TotalListaRetornoWeb(); ++i) {
            const boleto::TFscTitulo &titulo = *m_boleto->ListadeBoletos().GetObject(i);
            const boleto::TFscBoletoRetornoWS &r = m_boleto->GetListaRetornoWeb(i);
            auto ret = RetornoBase(r, titulo.SeuNumero);
            if (resultado) {
                ret->IDBoleto = r.DadosRet.IDBoleto.IDBoleto;
                ret->NossoNumero = r.DadosRet.TituloRet.NossoNumero;
                ret->ValorPago = r.DadosRet.TituloRet.ValorPago;
                // Upper case, so that comparisons with the state do not depend on how the bank
                // writes it.
                ret->Situacao = r.DadosRet.TituloRet.EstadoTituloCobranca.toUpper();
            } else if (r.ListaRejeicao.Count() > 0) {
                // A refused query is shown to the user and its answer still goes into m_retornos,
                // with the rejection but without payment data.
                shared::MostraMensagem(QStringLiteral("Rejeição ao consultar o boleto! \r\n") +
                                           ret->Rejeicao.Versao + QStringLiteral(" - ") +
                                           ret->Rejeicao.Mensagem,
                                       MessageKind::Information);
            }
            m_retornos.Add(std::move(ret));
        }
    } catch (const boleto::EFscBoleto &erro) {
        shared::MostraMensagem(QStringLiteral("Ocorreu uma falha ao consultar os boletos! \r\n") +
                                   erro.mensagem(),
                               MessageKind::Information);
        throw;
    }
    return resultado;
}

// Stores what the bank returned and marks the boleto as transmitted on the database's current
// date. The meaning of id depends on agrupado: a group's ID_RECAGRUPA or a single receivable's
// ID_CTAREC. An id without a row updates nothing and raises no error here.
void TBoletoWS::GravarDados(platform::db::Connection &conexao, int id, bool agrupado,
                            const QString &linhaDigitavel, const QString &codigoBarras, const QString &urlPix,
                            platform::db::Transaction *transacao)
{
    const QString sql =
        agrupado
            ? QStringLiteral("update TB_CTAREC_AGRUPA_BOLETO set LINHA_DIGITAVEL = :LINHA, CODIGO_BARRAS = "
                             ":BARRAS, INV_TRANSMIT = 'S', DT_TRANSMIT = current_date, URL_PIX = :PIX "
                             "where ID_RECAGRUPA = :ID")
            : QStringLiteral("update TB_CTAREC_BOLETO set LINHA_DIGITAVEL = :LINHA, CODIGO_BARRAS = :BARRAS, "
                             "INV_TRANSMIT = 'S', DT_TRANSMIT = current_date, URL_PIX = :PIX "
                             "where ID_CTAREC = :ID");
    // Runs in the transaction passed in and does not commit it, which remains the caller's task.
    Query q(conexao, sql, transacao);
    // Both statements use the same four parameter names, so one set of bindings serves either
    // table.
    q.param(QStringLiteral("LINHA")).setString(linhaDigitavel);
    q.param(QStringLiteral("BARRAS")).setString(codigoBarras);
    q.param(QStringLiteral("PIX")).setString(urlPix);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

} // namespace tavil::backoffice
