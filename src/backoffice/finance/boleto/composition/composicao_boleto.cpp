/*
 * Turns the caller's arguments, the wallet row and the bank's rule table into finished boletos,
 * appended one by one to a list held in memory. PreparaBoletoFR drives the work: it fills a
 * TBoletoFR, checks the settings, obtains the nosso número, snapshots the fields into a
 * TRegistroBoleto for the bank rules, and then either composes the codes locally or has the bank's
 * API register them. Order matters, because each snapshot holds only what was filled before it.
 * The free functions format single fields, and bGrupo switches the lookups between single
 * receivables and groups.
 */
#include "backoffice/finance/boleto/composition/composicao_boleto.h"

#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/composition/faixa_nosso_numero.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::MessageKind;
using platform::db::DbError;
using platform::db::Query;
using shared::ApenasNumeros;
using shared::MostraMensagem;

namespace {

// The boleto rows of the bank's file (the defaults of a bank without one).
const bankfiles::TBoletoBanco &RegrasBoleto(const QString &banco)
{
    // Static, so the reference returned for an unknown bank stays valid and callers may hold it,
    // as PreparaBoletoFR does for its whole run.
    static const bankfiles::TBoletoBanco nenhum{};
    const bankfiles::TBanco *b = bankfiles::Banco(banco);
    return b ? b->Boleto : nenhum;
}

using bankfiles::Numero;

// Shown by alocaNossoNumero when the range yields no number; each \r starts a new line of the
// message.
const QString kFaixaEsgotada =
    QStringLiteral("Número da faixa esgotada.\rFavor entrar em contato com o "
                   "banco.\rEm seguida, informe a nova faixa no cadastro do boleto.");

} // namespace

// The code minus one indexes the table: "02" gives entry 1, "DM". A code that is not exactly two
// characters after trimming, is not numeric or lies outside 1 to 25, such as "2" or "26", gives
// "OU".
QString EspecieDocumento(const QString &codigo, const QString &banco)
{
    static const char *const kEspecies[] = {"CH",  "DM",  "DMI", "DS",  "DSI", "DR", "LC", "NCC", "NCE",
                                            "NCI", "NCR", "NP",  "NPR", "TM",  "TS", "NS", "RC",  "FAT",
                                            "ND",  "AP",  "ME",  "PC",  "NF",  "DD", "CPR"};
    bool ok = false;
    const int n = codigo.trimmed().size() == 2 ? codigo.toInt(&ok) : 0;
    // The upper limit must match the number of entries in kEspecies, or the index below would run
    // past its end.
    if (!ok || n < 1 || n > 25)
        return QStringLiteral("OU");
    // A bank may replace the meaning of code 1 alone, so this is tested before the common table.
    if (n == 1 && RegrasBoleto(banco).EspecieUm)
        return QString::fromUtf16(RegrasBoleto(banco).EspecieUm);
    return QString::fromLatin1(kEspecies[n - 1]);
}

QString NomeSacadoBoleto(const QString &sacado)
{
    // Only the position of the first blank is tested: "000123 LOJA SUL" has it at index 6 and
    // gives "LOJA SUL". mid(6) still includes the blank, which trimmed() removes.
    if (sacado.indexOf(u' ') == 6)
        return sacado.mid(6).trimmed();
    return sacado;
}

// The CPF wins when both documents are filled. The leading " - " lets the caller append the result
// straight to the payer's text, and an empty result leaves that text unchanged.
QString DocumentoPagador(const QString &cpf, const QString &cnpj)
{
    if (!cpf.trimmed().isEmpty())
        return QStringLiteral(" - CPF: ") + shared::FormataDocumento(ApenasNumeros(cpf), 2);
    if (!cnpj.trimmed().isEmpty())
        return QStringLiteral(" - CNPJ: ") + shared::FormataDocumento(ApenasNumeros(cnpj), 4);
    return {};
}

// The complement comes before the number: "Rua", "das Flores", "Casa 2", "10" and "Centro" give
// "Rua das Flores - Casa 2, 10 - Centro". Blank parts drop out with their separators; city, state
// and CEP are not included.
QString EnderecoSacadoBoleto(const TBoletoFR &b)
{
    QString e;
    if (!b.tipoLogradouro.trimmed().isEmpty())
        e += b.tipoLogradouro + u' ';
    e += b.logradouro;
    if (!b.complemento.trimmed().isEmpty())
        e += QStringLiteral(" - ") + b.complemento;
    if (!b.numero.trimmed().isEmpty())
        e += QStringLiteral(", ") + b.numero;
    if (!b.bairro.trimmed().isEmpty())
        e += QStringLiteral(" - ") + b.bairro;
    return e;
}

QString CodigoContaBoleto(const QString &banco, const QString &conta)
{
    const bankfiles::TBoletoBanco &regras = RegrasBoleto(banco);
    // A bank's own function takes precedence over the enumerated treatment, which is then not
    // consulted.
    if (regras.ContaDoBanco)
        return regras.ContaDoBanco(conta);
    switch (regras.Conta) {
    case bankfiles::TContaBoleto::Inalterada:
        return conta;
    case bankfiles::TContaBoleto::SeisDigitos:
        break;
    }
    return Numero(conta, 6);
}

// Copies the fields as they are now; later changes to the boleto do not reach the record. It must
// therefore be built again once the nosso número is known.
TRegistroBoleto RegistroDoBoleto(const TBoletoFR &b, const QString &postoBeneficiario,
                                 const QString &codCedenteCarteira, const QString &cnpjEmitente)
{
    TRegistroBoleto r;
    r.banco = b.codigoBanco;
    r.nossoNumero = b.nossoNumero;
    r.carteira = b.carteira;
    r.tipoCarteira = b.tipoCarteira;
    r.codigoAgencia = b.codigoAgencia;
    r.codigoConta = b.codigoConta;
    r.codigoCedente = b.codigoCedente;
    r.convenio = b.convenio;
    r.nossoNumeroCaixa17Posicoes = b.nossoNumeroCaixa17Posicoes;
    r.postoBeneficiario = postoBeneficiario;
    r.codCedenteCarteira = codCedenteCarteira;
    r.cnpjEmitente = cnpjEmitente;
    r.numeroDocumento = b.numeroDocumento;
    r.dtVencimento = platform::TDateTime::fromDate(b.dtVencimento);
    // Rounding to two decimals first means the division drops only zeros: 150.25 has a raw value
    // of 1502500 and becomes 15025 cents.
    r.valorTituloCentavos = b.valorTitulo.rounded(2).raw() / 100;
    return r;
}

// The connection is kept by reference and must outlive this object.
TComposicaoBoleto::TComposicaoBoleto(platform::db::Connection &conexao) : m_conexao(conexao) {}

QString TComposicaoBoleto::cnpjEmitente()
{
    // The flag, not the text, marks the value as read, so an empty V_EMITENTE is not queried
    // again. PreparaBoletoFR asks for the CNPJ up to twice per boleto, which makes the cache
    // worthwhile in a batch.
    if (!m_emitenteLido) {
        Query q(m_conexao, QStringLiteral("select first 1 CNPJ from V_EMITENTE"));
        q.open();
        m_cnpjEmitente = q.eof() ? QString() : q.field(0).asString();
        m_emitenteLido = true;
    }
    return m_cnpjEmitente;
}

// The left joins keep a wallet that has no linked system wallet. An unknown id gives a TCarteira
// with existe false and empty texts rather than an error.
TComposicaoBoleto::TCarteira TComposicaoBoleto::leCarteira(int idCarteira)
{
    Query q(m_conexao,
            QStringLiteral("select BC.TIPO_CART, BC.CONVENIO, BC.COD_CEDENTE, BC.POSTO_BENEFICIARIO, "
                           "CS.CARTEIRA from TB_BANCO_CARTEIRA BC "
                           "left join TB_BANCO_CTA_CART CC on CC.ID_CTA_CART = BC.ID_CTA_CART "
                           "left join TB_BANCO_CART_SIS CS on CS.ID_CARTEIRA = CC.ID_CARTEIRA "
                           "where BC.ID_CTA_CART = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCarteira);
    q.open();
    TCarteira c;
    if (q.eof())
        return c;
    c.existe = true;
    c.tipoCart = q.field(0).asString();
    c.convenio = q.field(1).asString();
    c.codCedente = q.field(2).asString();
    c.postoBeneficiario = q.field(3).asString();
    c.carteira = q.field(4).asString();
    return c;
}

// Returns 0 when the document number has no dash or the reference starts with "D", -1 when the
// sale has several payment rows, and otherwise the instalment count or 1. A single row with form 5
// and N_PARCELAS 3 gives 3; a single row with another form gives 1.
int TComposicaoBoleto::quantidadeParcelas(const TArgumentosBoleto &a)
{
    if (!a.sNumeroDocumento.contains(u'-') || a.sinv_referencia.startsWith(u'D'))
        return 0;
    int parcelas = 0;
    // The sale of the document (the service invoices have no view of their own: no sale, count 1).
    if (!a.sNumeroDocumento.startsWith(u'N')) {
        // Only the part before the first dash identifies the sale: "1234-2" looks up 1234. If
        // several sales carry that number, the one with the highest ID_NFVENDA is used.
        const QString numero = ApenasNumeros(a.sNumeroDocumento.section(u'-', 0, 0));
        Query venda(m_conexao, QStringLiteral("select first 1 ID_NFVENDA from V_NFV where NF_NUMERO = :NUM "
                                              "order by ID_NFVENDA desc"));
        venda.param(QStringLiteral("NUM")).setInteger(bankfiles::InteiroOuZero(numero));
        venda.open();
        if (!venda.eof()) {
            const int idVenda = venda.field(0).asInteger();
            venda.close();
            Query pag(m_conexao, QStringLiteral("select ID_FMANFCE, N_PARCELAS from V_NFVENDA_PAGAMENTOS "
                                                "where ID_NFVENDA = :ID"));
            pag.param(QStringLiteral("ID")).setInteger(idVenda);
            pag.open();
            int linhas = 0;
            int forma = 0, n = 0;
            // The first row supplies the form and the count, but the loop runs to the end because
            // the number of rows decides whether they apply.
            for (; !pag.eof(); pag.next()) {
                if (++linhas == 1) {
                    forma = pag.field(0).isNull() ? 0 : pag.field(0).asInteger();
                    n = pag.field(1).isNull() ? 0 : pag.field(1).asInteger();
                }
            }
            if (linhas == 1 && forma == 5)
                parcelas = n;
            else if (linhas > 1)
                parcelas = -1;
        }
    }
    // Zero here covers no sale found, a single payment of another form and a null or zero
    // N_PARCELAS; all count as one instalment.
    return parcelas == 0 ? 1 : parcelas;
}

// Applies the same dash and "D" conditions as quantidadeParcelas, but finds the invoice through
// the receivable's link and not through the document number. With no linked invoice the message is
// empty.
QString TComposicaoBoleto::mensagemDocumento(const TArgumentosBoleto &a)
{
    if (!a.bMostrarMsgDoc || !a.sNumeroDocumento.contains(u'-') || a.sinv_referencia.startsWith(u'D'))
        return {};
    Query q(m_conexao, QStringLiteral("select first 1 NF.NF_NUMERO, NF.NF_MODELO from TB_NFVENDA NF "
                                      "join TB_NFV_CTAREC R on R.ID_NFVENDA = NF.ID_NFVENDA "
                                      "where R.ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(a.iid_ctarec);
    q.open();
    if (q.eof())
        return {};
    const QString modelo = q.field(1).asString().trimmed();
    // Model 65 is the consumer invoice, NFCe; every other model gets the combined NFe/NFSe
    // wording.
    return QStringLiteral("Este boleto foi gerado à partir da ") +
           (modelo == u"65" ? QStringLiteral("NFCe") : QStringLiteral("NFe/NFSe")) +
           QStringLiteral(" número ") + Numero(q.field(0).asString(), 9);
}

// Tries the sources in a fixed order: the stored number, the API numbering, the bank's own
// function, then the generic schemes. The first that applies ends the search, so a stored number
// never draws on the range. Failures in toma are reported there, which is why the callers just
// return false.
bool TComposicaoBoleto::alocaNossoNumero(TBoletoFR &b, const TArgumentosBoleto &a, const TCarteira &carteira)
{
    if (!a.sNossoNumero.isEmpty()) {
        b.nossoNumero = a.sNossoNumero;
        return true;
    }
    const QString &banco = b.codigoBanco;
    const int id = a.iid_carteira;
    // A failed range write takes no number: the boleto is not added (never composed with a number another
    // station may take).
    auto toma = [&](TUsoFaixa uso, bool confere) -> std::optional<qint64> {
        // An exhausted range and a database error both end as an empty optional, with different
        // messages. Exceptions other than DbError pass through to the caller.
        try {
            auto n = AlocaNumeroFaixa(m_conexao, id, uso, confere);
            if (!n)
                MostraMensagem(kFaixaEsgotada, MessageKind::Warning);
            return n;
        } catch (const DbError &) {
            MostraMensagem(QStringLiteral("Erro na gravação da tabela banco_carteira."),
                           MessageKind::Warning);
            return std::nullopt;
        }
    };
    using bankfiles::TNumeracaoBoleto;
    const bankfiles::TBoletoBanco &regras = RegrasBoleto(banco);
    if (a.bWebService) {
        // With a width of zero no number is taken from the range and the method still succeeds,
        // leaving nossoNumero empty for the registration step.
        if (regras.LarguraNumeracaoApi > 0) {
            const auto n = toma(TUsoFaixa::Proximo, false);
            if (!n)
                return false;
            b.nossoNumero = Numero(*n, regras.LarguraNumeracaoApi);
            b.idBoletoApi = b.nossoNumero;
        }
        return true;
    }
    // Tested before the switch, so a bank with its own function does not reach the generic
    // schemes.
    if (regras.NumeracaoDoBanco) {
        bankfiles::TPedidoNumeracao pedido;
        pedido.agencia = b.codigoAgencia;
        pedido.cedente = b.codigoCedente;
        pedido.conta = b.codigoConta;
        pedido.carteira = b.carteira;
        pedido.tipoCarteira = carteira.tipoCart;
        // The full agreement text from the wallet, whereas b.convenio is cut to 10 characters.
        pedido.convenio = carteira.convenio;
        pedido.postoBeneficiario = carteira.postoBeneficiario;
        pedido.documento = a.sNumeroDocumento;
        pedido.vencimento = b.dtVencimento;
        pedido.grupo = bGrupo;
        // Translates the bank module's usage enum to the range's and reuses toma, so bank
        // functions get the same error handling. The lambda captures locals by reference and must
        // not be kept after this call.
        pedido.toma = [&](bankfiles::TUsoNumeracao uso, bool confere) {
            return toma(uso == bankfiles::TUsoNumeracao::Proximo ? TUsoFaixa::Proximo : TUsoFaixa::Atual,
                        confere);
        };
        // A callback, so the server's date is read only if the bank's rule asks for it. An
        // installed dataServidor replaces the query.
        pedido.hoje = [&] {
            return dataServidor ? dataServidor() : shared::LeDataHoraServidor(&m_conexao, u'D').date();
        };
        const std::optional<QString> numero = regras.NumeracaoDoBanco(pedido);
        if (!numero)
            return false;
        b.nossoNumero = *numero;
        return true;
    }
    switch (regras.Numeracao) {
    // Succeeds with an empty nosso número and leaves the range untouched.
    case TNumeracaoBoleto::Nenhuma:
        break;
    case TNumeracaoBoleto::Largura: {
        const auto n = toma(TUsoFaixa::Atual, true);
        if (!n)
            return false;
        b.nossoNumero = Numero(*n, regras.LarguraNumeracao);
        break;
    }
    case TNumeracaoBoleto::DuploDigito: {
        const auto n = toma(TUsoFaixa::Atual, true);
        if (!n)
            return false;
        // The check digits are calculated over the same eight-digit text they are appended to, not
        // over the bare number.
        b.nossoNumero = Numero(*n, 8) + shared::DuploDigitoVerificador(Numero(*n, 8));
        break;
    }
    }
    return true;
}

// Works on a local boleto and appends it only at the end, so each early return leaves the list as
// it was. Settings and value are checked before a number is taken, so a refusal there uses none
// up.
bool TComposicaoBoleto::PreparaBoletoFR(const TArgumentosBoleto &argumentos)
{
    // A copy, because the stored nosso número may have to be dropped below.
    TArgumentosBoleto a = argumentos;
    // A stored boleto of another wallet gets a new number from this one.
    if (!bGrupo && !a.sNossoNumero.isEmpty()) {
        // Groups skip this check because iid_ctarec then holds the group's id, while this table is
        // keyed by receivable.
        Query q(m_conexao, QStringLiteral("select ID_CTA_CART from TB_CTAREC_BOLETO where ID_CTAREC = :ID"));
        q.param(QStringLiteral("ID")).setInteger(a.iid_ctarec);
        q.open();
        // A stored row with a null wallet counts as another wallet; with no row at all the given
        // number is kept.
        if (!q.eof() && (q.field(0).isNull() || q.field(0).asInteger() != a.iid_carteira))
            a.sNossoNumero.clear();
    }

    TBoletoFR b;
    b.qtdParcelas = quantidadeParcelas(a);
    b.cedente = a.sCedente;
    b.codigoAgencia = a.sCodAgencia;
    // Must be set before the rules are looked up: the normalised three-digit code is the key for
    // RegrasBoleto here and in the methods called later.
    b.codigoBanco = Numero(ApenasNumeros(a.sCodBanco).trimmed(), 3);
    const bankfiles::TBoletoBanco &regras = RegrasBoleto(b.codigoBanco);
    // A digit fixed by the bank's rules replaces the modulo 11 calculation.
    b.codigoBancoModulo11 =
        regras.DigitoBanco ? QString::fromUtf16(regras.DigitoBanco) : shared::DigitoModulo11(b.codigoBanco);
    b.codigoCedente = a.scodcedente;
    b.codigoConta = CodigoContaBoleto(b.codigoBanco, a.sCodConta);
    b.idCtaCart = a.iid_carteira;
    const TCarteira carteira = leCarteira(a.iid_carteira);
    b.dtDocumento = a.dtDocumento;
    b.convenio = carteira.convenio.left(10);
    b.carteira = carteira.carteira;
    b.tipoCarteira = carteira.tipoCart;
    b.numeroDocumento = a.sNumeroDocumento;
    b.numeroDocumentoFormatado = a.sNumeroDocumento;
    b.dtVencimento = a.dtVencimento;
    b.valorTitulo = a.rValorTitulo;
    b.nossoNumeroCaixa17Posicoes = a.bNossoNumeroCaixa17Posicoes;

    // This flag and the next are exact opposites, so a boleto gets its codes either from local
    // composition or through the API path, never both.
    const bool codigosLocais = !regras.SoPelaApi && !a.bWebService;
    const bool registraApi = regras.SoPelaApi || a.bWebService;
    // The wallet's values and the value must be readable before anything is composed (or a number taken).
    if (codigosLocais) {
        // This record has no nosso número yet and serves only the checks on settings and value.
        TRegistroBoleto teste =
            RegistroDoBoleto(b, carteira.postoBeneficiario, carteira.codCedente, cnpjEmitente());
        QString recusa = ValidaConfiguracaoBoleto(teste);
        // The value is checked only once the settings pass, so the user sees one message at a
        // time.
        if (recusa.isEmpty())
            recusa = ValidaValorBoleto(teste.valorTituloCentavos);
        if (!recusa.isEmpty()) {
            MostraMensagem(recusa, MessageKind::Warning);
            return false;
        }
    }

    // A registered boleto (its number and line stored) is not sent again.
    const bool registradoAntes = registraApi && !a.sNossoNumero.isEmpty() && !a.sLinhaDigitavel.isEmpty();
    if (!alocaNossoNumero(b, a, carteira))
        return false;

    // Built again because the nosso número is now filled; the formatting and the codes below
    // depend on it.
    TRegistroBoleto registro =
        RegistroDoBoleto(b, carteira.postoBeneficiario, carteira.codCedente, cnpjEmitente());
    b.agenciaCodigoCedente = AgenciaCodigoBeneficiario(registro);
    b.nossoNumeroFormatado = FormataNossoNumero(registro);
    b.especieDoc = EspecieDocumento(a.sEspecieDoc, b.codigoBanco);
    // For this wallet an acceptance of "S" is shown as "A"; other values pass unchanged.
    b.aceite = (b.carteira == u"SIGCB CR" && a.sAceite == u"S") ? QStringLiteral("A") : a.sAceite;
    b.especie = a.sEspecie;
    b.tipoLogradouro = a.sTipoLogradouro;
    b.logradouro = a.sLogradouro;
    b.complemento = a.sComplemento;
    b.numero = a.sNumero;
    b.bairro = a.sBairro;
    b.municipio = a.sMunicipio;
    b.uf = a.sUF;
    b.cep = shared::FormataDocumento(Numero(a.sCEP, 8), 3);
    b.textoCedente = a.sTextoCedente;
    b.localPagamento = a.sLocalPagamento;
    b.cpf = a.sCPF;
    b.cnpj = a.sCNPJ;
    b.idCtaRec = a.iid_ctarec;
    // The payer is kept in three forms: with the document appended, as given, and without the
    // leading customer code.
    b.sacado = a.sSacado + DocumentoPagador(b.cpf, b.cnpj);
    b.cliente = a.sSacado;
    b.nomeSacado = NomeSacadoBoleto(a.sSacado);
    // Reads the address fields from b, so it must follow their assignments.
    b.enderecoSacado = EnderecoSacadoBoleto(b);
    if (codigosLocais) {
        const TCodigosBoleto codigos = ComporCodigosBoleto(registro);
        if (!codigos.ok) {
            MostraMensagem(codigos.mensagem, MessageKind::Warning);
            return false;
        }
        b.linhaDigitavel = codigos.linhaDigitavel;
        b.codigoBarra = codigos.codigoBarras;
    }
    b.carteiraFormatado = CarteiraFormatada(registro);
    b.emailCont = a.sEmail_enviar;
    b.textoBanco = a.sTexto_Banco;
    b.msgDoc = mensagemDocumento(a);
    // idCtaRec must already be set; for grouped boletos it is the group's id, which LeUrlPix
    // matches to the group table.
    b.qrCodePix = LeUrlPix(a.bWebService, b.idCtaRec);
    b.dddCelul = a.ADddCelul;
    b.foneCelul = a.AFoneCelul;

    if (registraApi) {
        // Uses the codes stored with the earlier registration. If the number was dropped because
        // the wallet changed, registradoAntes is false and the boleto is registered anew.
        if (registradoAntes) {
            b.linhaDigitavel = a.sLinhaDigitavel;
            b.codigoBarra = a.sCodBarras;
        } else if (regras.RegistroApi == bankfiles::TRegistroApiBoleto::Inter) {
            if (!RegistraBoletoInter(b, a))
                return false;
        } else if (regras.RegistroApi == bankfiles::TRegistroApiBoleto::Cresol) {
            if (!RegistraBoletoCresol(b, a))
                return false;
        }
    }
    // The only place here where the list grows; b is moved from and must not be read afterwards.
    m_boletos.push_back(std::move(b));
    return true;
}

// An unknown wallet gives empty credentials and zero charges and days, the same zeros a null
// column gives, so callers cannot tell the two apart by those values.
TDadosCarteira TComposicaoBoleto::LeDadosCarteiraAPI(int idCarteira)
{
    TDadosCarteira d;
    Query q(m_conexao, QStringLiteral("select CLIENT_ID, CLIENT_SECRET, JUROS, MULTA, NEGATIVAR_DIAS, "
                                      "PROTESTO_DIAS from TB_BANCO_CARTEIRA where ID_CTA_CART = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCarteira);
    q.open();
    if (q.eof())
        return d;
    d.clientId = q.field(0).asString();
    // The column holds the secret in its stored form; LeSegredo turns it into the plain text the
    // registration needs.
    d.clientSecret = shared::LeSegredo(q.field(1).asString());
    d.juros = q.field(2).isNull() ? platform::Currency() : q.field(2).asCurrency();
    d.multa = q.field(3).isNull() ? platform::Currency() : q.field(3).asCurrency();
    d.diasNegativar = q.field(4).isNull() ? 0 : q.field(4).asInteger();
    d.diasProtesto = q.field(5).isNull() ? 0 : q.field(5).asInteger();
    return d;
}

// Without a web service it returns empty and runs no query. The id must match bGrupo: a group's id
// when it is set, a receivable's otherwise. A missing row also gives an empty text.
QString TComposicaoBoleto::LeUrlPix(bool webService, int id)
{
    if (!webService)
        return {};
    Query q(m_conexao,
            bGrupo ? QStringLiteral("select URL_PIX from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = :ID")
                   : QStringLiteral("select URL_PIX from TB_CTAREC_BOLETO where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

} // namespace tavil::backoffice::boleto
