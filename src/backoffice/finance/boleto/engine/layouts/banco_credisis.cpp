// CrediSIS (097): settings, the nosso-número digit and printed form, the instruction rule and the CNAB 400
// records.

#include "backoffice/finance/boleto/engine/layouts/banco_credisis.h"

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban400.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

#include <vector>

namespace tavil::backoffice::boleto {

using platform::TDateTime;
using namespace correspondente;

namespace {

using T = TFscTipoOcorrencia;

// Both columns hold the same code in every row, and the two cancellations of a protest share "10".
// The protest codes here are movements; they are separate from the instruction codes that
// InstrucaoCredisis400 writes.
const TCodigoRemessa CodigosRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaAlterarControleParticipante, "07", "07"},
    {T::toRemessaAlterarNumeroControle, "08", "08"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "10", "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "10", "10"},
    {T::toRemessaDispensarJuros, "11", "11"},
    {T::toRemessaAlterarNomeEnderecoSacado, "12", "12"},
    {T::toRemessaOutrasOcorrencias, "31", "31"},
    {T::toRemessaCancelarDesconto, "32", "32"},
    {T::toRemessaAlterarModalidade, "40", "40"},
};

const TCodigoExato EspeciesDoc400[] = {
    {"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"ME", "21"}, {"NF", "23"},
};

// The last `tamanho` characters of a value; a shorter value is filled with "0" on the left.
QString ultimos(const QString &texto, int tamanho)
{
    // With width 4, "12345" gives "2345" and "12" gives "0012".
    return texto.size() >= tamanho ? texto.right(tamanho) : AjustaNumero(texto, tamanho);
}

// This one test chooses between the two shapes of the file. It decides where the header puts the
// agreement, the record type and the detail's table, so those uses must keep calling it: "123456"
// is short and "1234567" is long.
bool convenioLongo(const TFscCedente &c)
{
    return c.Convenio.trimmed().size() > 6;
}

} // namespace

// Both fields must read as whole numbers: the nosso número and the wallet take part in the records' sums.
void ConfereTituloCredisis(const TFscTitulo &t)
{
    // The values read are thrown away; only success counts. The wallet is tested first, so a title
    // with both fields wrong is reported for its wallet. The functions below read the wallet with
    // InteiroDoTexto and raise no error of their own for it, so this check has to come before
    // them.
    long long valor = 0;
    const auto recusa = [&](const char *campo, const QString &texto) {
        throw EFscBoleto(QStringLiteral("Título %1: %2 \"%3\" não é um número; o CrediSIS exige um número.")
                             .arg(t.NumeroDocumento, QString::fromUtf8(campo), texto));
    };
    if (!LeInteiro(t.Carteira(), &valor))
        recusa("a carteira", t.Carteira());
    if (!LeInteiro(t.NossoNumero(), &valor))
        recusa("o nosso número", t.NossoNumero());
}

namespace {

TValorCampo agencia4(const TContextoRegistro &c)
{
    return ultimos(cedente(c).Agencia(), 4);
}
TValorCampo conta8(const TContextoRegistro &c)
{
    return ultimos(cedente(c).Conta(), 8);
}
// A long agreement does not fit these 6 positions, so zeros hold the place and complementoHeader
// carries it. "12345" is written here as "012345".
TValorCampo convenioHeader(const TContextoRegistro &c)
{
    return convenioLongo(cedente(c)) ? QStringLiteral("000000")
                                     : AjustaNumero(cedente(c).Convenio.trimmed(), 6);
}
// The field begins at 108, so 22 blanks put the agreement at 130 to 136. A short agreement leaves
// the whole field blank, having already been written at 41.
TValorCampo complementoHeader(const TContextoRegistro &c)
{
    if (!convenioLongo(cedente(c)))
        return QString();
    return QString(22, u' ') + AjustaNumero(cedente(c).Convenio.trimmed(), 7);
}

// The rows run from 27 to 400 without a gap. The agreement appears in only one of two places, at
// 41 or inside the field at 108, depending on its length.
const TCampoRegistro CamposHeader400[] = {
    {27, 4, TTipoCampo::Texto, nullptr, agencia4},
    {31, 1, TTipoCampo::Texto, nullptr, fontes::agenciaDigito},
    {32, 8, TTipoCampo::Texto, nullptr, conta8},
    {40, 1, TTipoCampo::Texto, nullptr, fontes::contaDigito},
    {41, 6, TTipoCampo::Texto, nullptr, convenioHeader},
    {47, 30, TTipoCampo::Texto, nullptr, fontes::nomeCedente},
    {77, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {80, 15, TTipoCampo::Texto, u"097CENTRALCRED"},
    {95, 6, TTipoCampo::Data, u"ddmmyy", fontes::agora},
    {101, 7, TTipoCampo::Numero, nullptr, fontes::numeroRemessa},
    {108, 287, TTipoCampo::Texto, nullptr, complementoHeader},
    {395, 6, TTipoCampo::Numero, u"1"},
};

// The nosso número of the detail: zeros for the wallets the bank numbers itself, otherwise the agreement
// and the number as their lengths say.
QString nossoNumeroDetalhe(const TContextoRegistro &c)
{
    // Wallets 11, 31 and 51 are always numbered by the bank; 12, 15 and 17 only when the customer
    // does not issue the boleto. The empty text returned in that case is a signal:
    // nossoNumeroCampo turns it into zeros and digitoDetalhe into a blank digit.
    const int carteira = InteiroDoTexto(titulo(c).Carteira());
    const bool bancoNumera = carteira == 11 || carteira == 31 || carteira == 51 ||
                             ((carteira == 12 || carteira == 15 || carteira == 17) &&
                              cedente(c).ResponEmissao != TFscResponEmissao::tbCliEmite);
    if (bancoNumera)
        return QString();
    const QString &convenio = cedente(c).Convenio;
    const QString &n = titulo(c).NossoNumero();
    // The first two shapes aim at the 11 positions of the short record: agreement "1234" with
    // number "56" gives "1234" and "0000056", while "123456" with "000789" gives "123456" and
    // "00789", the last five digits.
    if (convenio.size() <= 4)
        return AjustaNumero(convenio, 4) + AjustaNumero(n, 7);
    if (convenio.size() <= 6)
        return AjustaNumero(convenio, 6) + n.right(5);
    if (convenio.size() == 7)
        return convenio + n;
    return n;
}
// The type must agree with the table used for positions 32 to 101; GerarRegistroTransacao400 picks
// that table with the same test.
TValorCampo tipoRegistro(const TContextoRegistro &c)
{
    return QString::fromLatin1(convenioLongo(cedente(c)) ? "7" : "1");
}
TValorCampo cnpjCpfCedente(const TContextoRegistro &c)
{
    return AjustaNumero(shared::ApenasNumeros(cedente(c).CNPJCPF()), 14);
}
TValorCampo agenciaGuardada(const TContextoRegistro &c)
{
    return AjustaNumero(cedente(c).Agencia(), 4);
}
TValorCampo convenioAlinhado(const TContextoRegistro &c)
{
    return cedente(c).Convenio.trimmed();
}
// Twenty zeros when the bank numbers the title; each record fits it to its own width.
TValorCampo nossoNumeroCampo(const TContextoRegistro &c)
{
    const QString n = nossoNumeroDetalhe(c);
    return n.isEmpty() ? QString(20, u'0') : n;
}
// Seven characters of agreement and a number of six make 13, so "1234567" with "000123" becomes
// "00001234567000123". The value is taken out of the variant as a QString, so nossoNumeroCampo
// must go on returning that type: std::get throws for another one.
TValorCampo nossoNumeroZeros17(const TContextoRegistro &c)
{
    return AjustaNumero(std::get<QString>(nossoNumeroCampo(c)), 17);
}
// The digit belongs to the title's own number, not to the agreement and number joined in the field
// before it. Only the short record has a place for it.
TValorCampo digitoDetalhe(const TContextoRegistro &c)
{
    if (nossoNumeroDetalhe(c).isEmpty())
        return QString();
    return DigitoNossoNumeroCredisis(titulo(c).NossoNumero());
}
TValorCampo modalidade(const TContextoRegistro &c)
{
    return AjustaNumero(cedente(c).Modalidade.trimmed(), 3);
}
// The characteristic is told only for wallets 11 and 17; for the others, and for kinds without a
// row here, the five positions stay blank.
TValorCampo caracTitulo(const TContextoRegistro &c)
{
    const int carteira = InteiroDoTexto(titulo(c).Carteira());
    if (carteira != 11 && carteira != 17)
        return QString();
    switch (cedente(c).CaracTitulo) {
    case TFscCaracTitulo::tcVinculada:
        return QStringLiteral("02VIN");
    case TFscCaracTitulo::tcDescontada:
        return QStringLiteral("04DSC");
    case TFscCaracTitulo::tcVendor:
        return QStringLiteral("08VDR");
    default:
        return QString();
    }
}
// A species outside the table falls back on its own text, so a title that already holds a
// two-digit code is written with that code. "NP" gives "12".
TValorCampo especie400(const TContextoRegistro &c)
{
    return AjustaNumero(CodigoExato(EspeciesDoc400, titulo(c).EspecieDoc, titulo(c).EspecieDoc), 2);
}
// Three cases share the field, which is why it is text and not a date. No discount gives zeros,
// whatever date the title holds; a discount with a date after 1 January 2000 gives that date; a
// discount without such a date gives "777777".
TValorCampo dataDescontoCredisis(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.ValorDesconto.raw() <= 0)
        return QStringLiteral("000000");
    if (t.DataDesconto.value() > TDateTime::fromDate(QDate(2000, 1, 1)).value())
        return DataOuZeros(t.DataDesconto, QStringLiteral("ddmmyy"));
    return QStringLiteral("777777");
}
TValorCampo inscricaoSacadoCredisis(const TContextoRegistro &c)
{
    switch (titulo(c).Sacado.Pessoa) {
    case TFscPessoa::pFisica:
        return QStringLiteral("01");
    case TFscPessoa::pJuridica:
        return QStringLiteral("02");
    default:
        return QStringLiteral("00");
    }
}
TValorCampo enderecoSacado(const TContextoRegistro &c)
{
    const TFscSacado &s = titulo(c).Sacado;
    return QStringList{s.Logradouro.trimmed(), s.Numero.trimmed(), s.Complemento.trimmed()}.join(
        QStringLiteral(", "));
}
TValorCampo cepSacado(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(titulo(c).Sacado.CEP);
}
// Positions 1 to 31, the same for both kinds of agreement. The next table has to start at 32.
const TCampoRegistro CamposInicio[] = {
    {1, 1, TTipoCampo::Texto, nullptr, tipoRegistro},
    {2, 2, TTipoCampo::Texto, nullptr, fontes::inscricaoCedenteDoisDigitos},
    {4, 14, TTipoCampo::Texto, nullptr, cnpjCpfCedente},
    {18, 4, TTipoCampo::Texto, nullptr, agenciaGuardada},
    {22, 1, TTipoCampo::Texto, nullptr, fontes::agenciaDigito},
    {23, 8, TTipoCampo::Texto, nullptr, conta8},
    {31, 1, TTipoCampo::Texto, nullptr, fontes::contaDigito},
};

// This table and the short one must both fill exactly 32 to 101, since the common ending starts at
// 102. Here the agreement takes 7 positions and the number 17, with no field for a check digit.
const TCampoRegistro CamposConvenioLongo[] = {
    {32, 7, TTipoCampo::TextoDireita, nullptr, convenioAlinhado},
    {39, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {64, 17, TTipoCampo::Texto, nullptr, nossoNumeroZeros17},
    {81, 4, TTipoCampo::Texto, u"0000"},
    {85, 7, TTipoCampo::Texto},
    {92, 3, TTipoCampo::Texto, nullptr, modalidade},
    {95, 7, TTipoCampo::Texto, u"0000000"},
};

// One position less for the agreement moves the participant's own number to 38. The number then
// takes 11 positions and its digit one, and a longer run of zeros at 89 brings the table to 101
// again.
const TCampoRegistro CamposConvenioCurto[] = {
    {32, 6, TTipoCampo::TextoDireita, nullptr, convenioAlinhado},
    {38, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {63, 11, TTipoCampo::TextoDireita, nullptr, nossoNumeroCampo},
    {74, 1, TTipoCampo::Texto, nullptr, digitoDetalhe},
    {75, 4, TTipoCampo::Texto, u"0000"},
    {79, 7, TTipoCampo::Texto},
    {86, 3, TTipoCampo::Texto, nullptr, modalidade},
    {89, 13, TTipoCampo::Texto, u"0000000000000"},
};

// This field and the days at 392 come from one rule, called once for each. InstrucaoCredisis400
// must therefore depend only on the title and leave it unchanged, or the two would stop matching.
TValorCampo instrucao(const TContextoRegistro &c)
{
    return InstrucaoCredisis400(titulo(c)).Instrucao;
}
TValorCampo diasProtesto(const TContextoRegistro &c)
{
    return InstrucaoCredisis400(titulo(c)).DiasProtesto;
}

// The bank number at 140 is a fixed "001", while the header takes its own from the layout's
// settings, 97. Instruction and days of protest lie far apart, at 157 and 392, but are two halves
// of one answer.
const TCampoRegistro CamposFim[] = {
    {102, 5, TTipoCampo::Texto, nullptr, caracTitulo},
    {107, 2, TTipoCampo::Texto, nullptr, fontes::carteiraGuardada},
    {109, 2, TTipoCampo::Texto, nullptr, fontes::ocorrencia},
    {111, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {121, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {127, 13, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {140, 3, TTipoCampo::Texto, u"001"},
    {143, 4, TTipoCampo::Texto, u"0000"},
    {147, 1, TTipoCampo::Texto},
    {148, 2, TTipoCampo::Texto, nullptr, especie400},
    {150, 1, TTipoCampo::Texto, nullptr, fontes::aceite},
    {151, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDocumento},
    {157, 4, TTipoCampo::Texto, nullptr, instrucao},
    {161, 13, TTipoCampo::Numero, nullptr, fontes::moraCentesimos},
    {174, 6, TTipoCampo::Texto, nullptr, dataDescontoCredisis},
    {180, 13, TTipoCampo::Valor, nullptr, fontes::valorDesconto},
    {193, 13, TTipoCampo::Valor, nullptr, fontes::valorIOF},
    {206, 13, TTipoCampo::Valor, nullptr, fontes::valorAbatimento},
    {219, 2, TTipoCampo::Texto, nullptr, inscricaoSacadoCredisis},
    {221, 14, TTipoCampo::Texto, nullptr, fontes::cnpjCpfSacado14},
    {235, 37, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {272, 3, TTipoCampo::Texto},
    {275, 40, TTipoCampo::Texto, nullptr, enderecoSacado},
    {315, 12, TTipoCampo::Texto, nullptr, fontes::bairroSacadoAparado},
    {327, 8, TTipoCampo::TextoDireita, nullptr, cepSacado},
    {335, 15, TTipoCampo::Texto, nullptr, fontes::cidadeSacadoAparada},
    {350, 2, TTipoCampo::Texto, nullptr, fontes::ufSacado},
    {352, 40, TTipoCampo::Texto, nullptr, fontes::mensagem1},
    {392, 2, TTipoCampo::Texto, nullptr, diasProtesto},
    {394, 1, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

// The detail's table for a long or a short agreement: positions 1-31, 32-101 of the agreement's kind,
// 102-400.
std::vector<TCampoRegistro> tabelaDetalhe(bool longo)
{
    // The order of the three inserts is the order of the positions, so a table added here must go
    // where its first position falls.
    std::vector<TCampoRegistro> campos(std::begin(CamposInicio), std::end(CamposInicio));
    if (longo)
        campos.insert(campos.end(), std::begin(CamposConvenioLongo), std::end(CamposConvenioLongo));
    else
        campos.insert(campos.end(), std::begin(CamposConvenioCurto), std::end(CamposConvenioCurto));
    campos.insert(campos.end(), std::begin(CamposFim), std::end(CamposFim));
    return campos;
}
// Both tables are built once, when the program starts, and are only read afterwards, so a title
// costs no new joining.
const std::vector<TCampoRegistro> DetalheLongo = tabelaDetalhe(true);
const std::vector<TCampoRegistro> DetalheCurto = tabelaDetalhe(false);

// This code and the date below turn on the same test: a fine gives "2" and its date, none gives
// "9" and an empty date, even if the title still holds one.
TValorCampo codigoMulta(const TContextoRegistro &c)
{
    return QString::fromLatin1(titulo(c).PercentualMulta > 0 ? "2" : "9");
}
TValorCampo dataMulta(const TContextoRegistro &c)
{
    return titulo(c).PercentualMulta > 0 ? titulo(c).DataMulta : TDateTime();
}
TValorCampo percentualMulta(const TContextoRegistro &c)
{
    return Centesimos(titulo(c).PercentualMulta, 12);
}

// The second record of each title, written even when there is no fine. It shares the detail's
// context, whose sequence the detail has already used, so its own number comes from
// sequenciaMensagem.
const TCampoRegistro CamposMulta[] = {
    {1, 3, TTipoCampo::Texto, u"599"},
    {4, 1, TTipoCampo::Texto, nullptr, codigoMulta},
    {5, 6, TTipoCampo::Data, u"ddmmyy", dataMulta},
    {11, 12, TTipoCampo::Numero, nullptr, percentualMulta},
    {23, 372, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, sequenciaMensagem},
};

} // namespace

// Zero stands for no protest: it covers a missing date as well as one on or before the due date.
// Callers compare with zero and need not look at the dates again.
int ProtestoAposVencimento(const TFscTitulo &t)
{
    const TDateTime protesto = t.DataProtesto();
    if (protesto.value() > 0 && protesto.value() > t.Vencimento().value())
        return DiasEntreDatas(t.Vencimento(), protesto);
    return 0;
}

TInstrucaoCredisis InstrucaoCredisis400(const TFscTitulo &t)
{
    QString i1 = t.Instrucao1.trimmed();
    // A zero typed as the first instruction counts as none. Kept, it would look filled in below
    // and take the place of the protest code.
    if (i1 == u"0" || i1 == u"00")
        i1.clear();
    const QString i2 = AjustaNumero(t.Instrucao2.trimmed(), 2);
    const int dias = ProtestoAposVencimento(t);
    // Three to five days have codes of their own, "03" to "05", and leave the days blank; other
    // counts use "06" and tell the days apart. Without instructions, 5 days give "0500" and two
    // blanks, and 10 days give "0600" and "10".
    if (dias > 0) {
        const QString codigo =
            dias >= 3 && dias <= 5 ? AjustaNumero(QString::number(dias), 2) : QStringLiteral("06");
        const QString diasTexto =
            dias >= 3 && dias <= 5 ? QStringLiteral("  ") : AjustaNumero(QString::number(dias), 2);
        // An instruction typed by the user wins over the code worked out from the dates, but the
        // days stay: "9" with 10 days gives "09" in front and "10" in the days.
        const QString primeira = i1.isEmpty() || i1 == codigo ? codigo : AjustaNumero(i1, 2);
        return {primeira + i2, diasTexto};
    }
    // With no protest after the due date the first instruction is always "07" and the title's own
    // is ignored; the second is still sent.
    return {QStringLiteral("07") + i2, QStringLiteral("  ")};
}

TFscBancoCredisis::TFscBancoCredisis(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    // No digit rule is set, because CalcularDigitoVerificador is overridden here and goes straight
    // to DigitoNossoNumeroCredisis. The limit of 6 for the nosso número matches the 6 digits that
    // MontarCampoNossoNumero prints.
    fpDigito = 3;
    fpNome = QStringLiteral("CrediSIS");
    fpNumero = 97;
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoConta = 12;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    fpCodigosMoraAceitos = QStringLiteral("123");
    fpCodigosRemessa = CodigosRemessa;
}

QString TFscBancoCredisis::CalcularDigitoVerificador(const TFscTitulo &titulo)
{
    return DigitoNossoNumeroCredisis(titulo.NossoNumero());
}

QString TFscBancoCredisis::MontarCampoNossoNumero(const TFscTitulo &titulo) const
{
    // The check must come first: toLongLong gives 0 for text that is not a number, and the boleto
    // would print "000000". After it the parts are joined as bank, digit, agency, agreement and
    // number; agency "12", agreement "3456" and number "123" give "097", the digit, "0012",
    // "003456" and "000123".
    ConfereTituloCredisis(titulo);
    return AjustaNumero(QString::number(fpNumero), 3) + DigitoNossoNumeroCredisis(titulo.NossoNumero()) +
           AjustaNumero(shared::ApenasNumeros(Cedente().Agencia()), 4) +
           AjustaNumero(shared::ApenasNumeros(Cedente().Convenio), 6) +
           AjustaNumero(QString::number(titulo.NossoNumero().toLongLong()), 6);
}

void TFscBancoCredisis::GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa)
{
    // Every title is checked before the header is appended, so one bad wallet or number stops the
    // remittance while the list is still untouched.
    for (const auto &t : Boleto().ListadeBoletos())
        ConfereTituloCredisis(*t);
    AnexaRegistrosMaiusculos(ARemessa, Header400(CamposHeader400, Contexto(*this, ARemessa, NumeroRemessa)));
}

void TFscBancoCredisis::GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa)
{
    // Checked again because this method can be called for a title that the header did not go
    // through.
    ConfereTituloCredisis(titulo);
    const TContextoRegistro c = Contexto(*this, aRemessa, 0, &titulo);
    // The detail and the fine record are built from one context and handed over as one text with a
    // line break between them. The remittance number is passed as 0, since none of the rows used
    // here writes it.
    const QString registros = MontaRegistro(convenioLongo(Cedente()) ? DetalheLongo : DetalheCurto, c, 400) +
                              QStringLiteral("\r\n") + MontaRegistro(CamposMulta, c, 400);
    // The records above already carry "07" in this case, so the change does not alter them; it
    // only brings the title into line with what was sent.
    if (ProtestoAposVencimento(titulo) == 0)
        titulo.Instrucao1 = QStringLiteral("07"); // the title keeps it: callers may read it afterwards
    AnexaRegistrosMaiusculos(aRemessa, registros);
}

void TFscBancoCredisis::GerarRegistroTrailler400(QStringList &ARemessa)
{
    AnexaRegistrosMaiusculos(ARemessa, Trailer400(Contexto(*this, ARemessa)));
}

void RegistraLayoutCredisis()
{
    RegistraLayoutBanco(TFscTipoCobranca::cobCrediSIS,
                        [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
                            return std::make_unique<TFscBancoCredisis>(dono);
                        });
}

} // namespace tavil::backoffice::boleto
