// Unicred ES (136) over the Unicred RS layout: settings, the nosso-número digit, movement and protest
// codes, the CNAB 400 header (with the layout-944 bank name) and detail.

#include "backoffice/finance/boleto/engine/layouts/banco_unicred_es.h"

#include <cmath>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;
using namespace correspondente;

namespace {

using T = TFscTipoOcorrencia;

// Each movement carries two codes, and the columns are not interchangeable:
// toRemessaCancelarInstrucaoProtesto has "01" in one and "11" in the other. The rebate movement
// has "04" in both, the text that abatimento below compares with, so the two must change together.
const TCodigoRemessa CodigosRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "01", "25"},
    {T::toRemessaCancelarInstrucaoProtesto, "01", "11"},
    {T::toRemessaAlterarControleParticipante, "01", "22"},
    {T::toRemessaAlterarSeuNumero, "22", "01"},
    {T::toRemessaAlterarDadosPagador, "23", "23"},
    {T::toRemessaSustarProtestoBaixarTitulo, "25", "01"},
    {T::toRemessaSustarProtestoManterCarteira, "11", "01"},
    {T::toRemessaProtestoAutomatico, "26", "01"},
    {T::toRemessaAlterarStatusDesconto, "40", "01"},
};

// The cast is unchecked: the context must hold a TFscBancoUnicredES. That is true here because the
// detail table using it is only built by GerarRegistroTransacao400, which passes itself as the
// bank.
const TFscBancoUnicredES &unicred(const TContextoRegistro &c)
{
    return static_cast<const TFscBancoUnicredES &>(*c.Banco);
}

// The digits of a text read as a whole number, 0 when there are none.
long long inteiroDosDigitos(const QString &texto)
{
    long long valor = 0;
    // A failed read also ends as 0, so text without digits and a number LeInteiro refuses give the
    // same result.
    return LeInteiro(shared::ApenasNumeros(texto), &valor) ? valor : 0;
}

// Inside this unnamed namespace, agencia and conta are found before the functions of the same
// names in correspondente, so the table below uses these versions.
TValorCampo agencia(const TContextoRegistro &c)
{
    return std::int64_t(inteiroDosDigitos(cedente(c).Agencia()));
}
TValorCampo conta(const TContextoRegistro &c)
{
    // Going through a number drops punctuation and leading zeros first. The result is then fitted
    // to seven places and only after that to the twelve of the field, so the narrower width
    // applies first.
    return AjustaNumero(AjustaNumero(QString::number(inteiroDosDigitos(cedente(c).Conta())), 7), 12);
}
TValorCampo multa(const TContextoRegistro &c)
{
    return MultaUnicred400(titulo(c));
}
TValorCampo codigoJuros(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    // The amount is tested before the code, at four decimals: 0.00004 rounds to 0 and gives "5"
    // whatever CodigoMoraJuros says. Unlike DefineCodigoMoraJuros, which the 240 layout uses, this
    // source also has a code for a monthly amount, "3".
    if (std::round(t.ValorMoraJuros * 10000) == 0)
        return QStringLiteral("5");
    switch (t.CodigoMoraJuros) {
    case TFscCodigoJuros::cjValorDia:
        return QStringLiteral("1");
    case TFscCodigoJuros::cjTaxaMensal:
        return QStringLiteral("2");
    case TFscCodigoJuros::cjValorMensal:
        return QStringLiteral("3");
    case TFscCodigoJuros::cjTaxaDiaria:
        return QStringLiteral("4");
    default:
        return QStringLiteral("5");
    }
}
TValorCampo caucionada(const TContextoRegistro &c)
{
    return unicred(c).DefineCaucionada(titulo(c));
}
TValorCampo codigoDesconto(const TContextoRegistro &c)
{
    // Only a fixed discount counts here. DefineCodigoDesconto, used by the 240 layout, instead
    // gives "1" for everything except cdSemDesconto, so the two formats can differ for the same
    // title.
    return QString::fromLatin1(titulo(c).CodigoDesconto == TFscCodigoDesconto::cdValorFixo ? "1" : "0");
}
bool comProtesto(const TFscTitulo &t)
{
    // Both the date and the days are required; a title with just one of them is written as having
    // no protest.
    return t.DataProtesto().value() != 0 && t.DiasDeProtesto() > 0;
}
TValorCampo protesto(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (!comProtesto(t))
        return QStringLiteral("300");
    // One character of code and two of days fill the three positions: five calendar days give
    // "105". The "300" above has the same shape, code "3" with no days.
    return c.Banco->DefineCodigoProtesto(t) + AjustaNumero(QString::number(t.DiasDeProtesto()), 2);
}
TValorCampo dataDescontoUnicred(const TContextoRegistro &c)
{
    const TDateTime data = titulo(c).DataDesconto;
    // A discount date before 1 January 2000 is replaced with a default-constructed one, while the
    // date from that day on passes unchanged.
    return data.value() >= TDateTime::fromDate(QDate(2000, 1, 1)).value() ? data : TDateTime();
}
TValorCampo descontoAntecipacao(const TContextoRegistro &c)
{
    return titulo(c).ValorDescontoAntDia;
}
TValorCampo nossoNumeroEDigito(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    // When the bank issues the boleto, the field is zeros even if the title already has a number.
    // Otherwise a number of ten characters, the maximum set in the constructor, plus its digit
    // fills the eleven positions exactly.
    if (cedente(c).ResponEmissao == TFscResponEmissao::tbBancoEmite)
        return QString(11, u'0');
    if (t.NossoNumero().isEmpty())
        return AjustaNumero(QStringLiteral("0"), 11);
    return AjustaNumero(t.NossoNumero() + DigitoNossoNumeroUnicred(t.NossoNumero()), 11);
}
TValorCampo abatimento(const TContextoRegistro &c)
{
    // The rebate amount goes out only with the movement that grants it. For other movements the
    // field is zero, even when the title holds a rebate.
    if (c.Banco->TipoOcorrenciaToCodRemessa(titulo(c).OcorrenciaOriginal.Tipo) != u"04")
        return platform::Currency();
    return titulo(c).ValorAbatimento;
}
TValorCampo enderecoSacado(const TContextoRegistro &c)
{
    const TFscSacado &s = titulo(c).Sacado;
    return s.Logradouro + u' ' + s.Numero;
}
// Each row gives start, length, type, then a constant or date format, then the source. The rows
// follow one another without gaps from 1 to 400, so changing one length means moving each later
// start. Rows with neither constant nor source are fillers.
const TCampoRegistro CamposDetalhe400[] = {
    {1, 1, TTipoCampo::Texto, u"1"},
    {2, 5, TTipoCampo::Numero, nullptr, agencia},
    {7, 1, TTipoCampo::Texto, nullptr, fontes::agenciaDigito},
    {8, 12, TTipoCampo::Texto, nullptr, conta},
    {20, 1, TTipoCampo::Texto, nullptr, fontes::contaDigito},
    {21, 1, TTipoCampo::Texto, u"0"},
    {22, 3, TTipoCampo::Numero, nullptr, fontes::carteira},
    {25, 13, TTipoCampo::Numero},
    {38, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {63, 5, TTipoCampo::Texto, u"13600"},
    {68, 25, TTipoCampo::Texto},
    {93, 1, TTipoCampo::Texto, u"0"},
    {94, 11, TTipoCampo::Texto, nullptr, multa},
    {105, 1, TTipoCampo::Texto, nullptr, codigoJuros},
    {106, 1, TTipoCampo::Texto, u"N"},
    {107, 1, TTipoCampo::Texto, nullptr, caucionada},
    {108, 1, TTipoCampo::Texto},
    {109, 2, TTipoCampo::Texto, nullptr, fontes::ocorrencia},
    {111, 10, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {121, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {127, 13, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {140, 10, TTipoCampo::Numero},
    {150, 1, TTipoCampo::Texto, nullptr, codigoDesconto},
    {151, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDocumento},
    {157, 1, TTipoCampo::Texto, u"0"},
    {158, 3, TTipoCampo::Texto, nullptr, protesto},
    {161, 13, TTipoCampo::Numero, nullptr, fontes::moraCentesimos},
    {174, 6, TTipoCampo::Data, u"ddmmyy", dataDescontoUnicred},
    {180, 13, TTipoCampo::Valor, nullptr, descontoAntecipacao},
    {193, 11, TTipoCampo::Texto, nullptr, nossoNumeroEDigito},
    {204, 2, TTipoCampo::Texto, u"00"},
    {206, 13, TTipoCampo::Valor, nullptr, abatimento},
    {219, 2, TTipoCampo::Texto, nullptr, fontes::tipoSacado},
    {221, 14, TTipoCampo::Texto, nullptr, fontes::cnpjCpfSacado14},
    {235, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {275, 40, TTipoCampo::Texto, nullptr, enderecoSacado},
    {315, 12, TTipoCampo::Texto, nullptr, fontes::bairroSacado},
    {327, 8, TTipoCampo::Texto, nullptr, fontes::cepSacado},
    {335, 20, TTipoCampo::Texto, nullptr, fontes::cidadeSacado},
    {355, 2, TTipoCampo::Texto, nullptr, fontes::ufSacado},
    {357, 38, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

} // namespace

// In exact arithmetic: the percentage is held with four decimals, the face value in cents.
long long MultaEmCentavosUnicred(const TFscTitulo &t)
{
    // Multiplying before dividing keeps the fraction until the end. A face value of 100.99 at 2%
    // is 10099 * 20000 / 1000000 = 201, so 2.01 and not 2.02. The divisor undoes the four decimals
    // and the percent together.
    const long long centavos = t.ValorDocumento().raw() / (platform::Currency::Scale / 100);
    const long long percentual = std::llround(t.PercentualMulta * 10000);
    return centavos * percentual / 1000000;
}

QString MultaUnicred400(const TFscTitulo &t)
{
    // Without a positive percentage there is no fine, even with MultaValorFixo set, because the
    // fixed amount is itself worked out from the percentage.
    if (t.PercentualMulta <= 0)
        return QStringLiteral("3") + QString(10, u'0');
    // MultaValorFixo overrides CodigoMulta. With 250.00 at 2%, the fixed form writes "1" and 500
    // cents in ten places, while the percentage form writes "2" and the percentage itself.
    switch (t.MultaValorFixo ? TFscCodigoMulta::cmValorFixo : t.CodigoMulta) {
    case TFscCodigoMulta::cmValorFixo:
        return QStringLiteral("1") + AjustaNumero(QString::number(MultaEmCentavosUnicred(t)), 10);
    case TFscCodigoMulta::cmPercentual:
        return QStringLiteral("2") + Centesimos(t.PercentualMulta, 10);
    default:
        return QStringLiteral("3") + QString(10, u'0');
    }
}

TFscBancoUnicredRS::TFscBancoUnicredRS(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    fpNumero = 136;
    fpNome = QStringLiteral("UNICRED DO BRASIL");
    // Ten characters here plus one check digit make up the eleven-position fields of both the 400
    // and the 240 records.
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 10;
    fpTamanhoCarteira = 2;
}

QString TFscBancoUnicredRS::CalcularDigitoVerificador(const TFscTitulo &titulo)
{
    return DigitoNossoNumeroUnicred(titulo.NossoNumero());
}

QString TFscBancoUnicredRS::DefineCodigoMoraJuros(const TFscTitulo &titulo) const
{
    switch (titulo.CodigoMoraJuros) {
    case TFscCodigoJuros::cjValorDia:
        return QStringLiteral("1");
    case TFscCodigoJuros::cjTaxaMensal:
        return QStringLiteral("2");
    case TFscCodigoJuros::cjTaxaDiaria:
        return QStringLiteral("4");
    default:
        return QStringLiteral("5");
    }
}

QString TFscBancoUnicredRS::DefineCodigoDesconto(const TFscTitulo &titulo) const
{
    return QString::fromLatin1(titulo.CodigoDesconto == TFscCodigoDesconto::cdSemDesconto ? "0" : "1");
}

QString TFscBancoUnicredRS::DefineCodigoMulta(const TFscTitulo &titulo) const
{
    // This reads CodigoMulta alone and does not look at MultaValorFixo, unlike MultaUnicred400.
    switch (titulo.CodigoMulta) {
    case TFscCodigoMulta::cmValorFixo:
        return QStringLiteral("1");
    case TFscCodigoMulta::cmPercentual:
        return QStringLiteral("2");
    default:
        return QStringLiteral("3");
    }
}

QString TFscBancoUnicredRS::DefineCodigoCedenteHeader240() const
{
    return Cedente().CodigoCedente;
}

TFscBancoUnicredES::TFscBancoUnicredES(TFscBanco *AOwner) : TFscBancoUnicredRS(AOwner)
{
    // The RS constructor has already run, so number, name and sizes are set, and whatever is
    // assigned here adds to or replaces them.
    fpDigito = 8;
    fpCodParametroMovimento = QStringLiteral("000");
    fpCodigosMoraAceitos = QStringLiteral("125");
    fpLayoutVersaoLote = 44;
    fpLayoutVersaoArquivo = 85;
    fpCodigosRemessa = CodigosRemessa;
}

QString TFscBancoUnicredES::DefineCodigoProtesto(const TFscTitulo &titulo) const
{
    // The 240 detail decides from these codes which count of days it needs: protest days for "1"
    // and "2", negativation days for "4" and "5". A changed code must be changed in diasDoCodigo
    // as well.
    switch (titulo.CodigoNegativacao) {
    case TFscCodigoNegativacao::cnProtestarCorrido:
        return QStringLiteral("1");
    case TFscCodigoNegativacao::cnProtestarUteis:
        return QStringLiteral("2");
    case TFscCodigoNegativacao::cnNaoProtestar:
        return QStringLiteral("3");
    case TFscCodigoNegativacao::cnNegativar:
        return QStringLiteral("4");
    case TFscCodigoNegativacao::cnNegativarUteis:
        return QStringLiteral("5");
    case TFscCodigoNegativacao::cnNaoNegativar:
        return QStringLiteral("6");
    default:
        return QStringLiteral("0");
    }
}

QString TFscBancoUnicredES::DefineCaucionada(const TFscTitulo &titulo) const
{
    // Holds for the number and file version set in the constructors. Changing either setting turns
    // the field into a space in both formats. The kind is then tested before the pledge, so a
    // pledged title of kind "31" still gives "N".
    if (fpNumero != 136 || fpLayoutVersaoArquivo != 85)
        return QStringLiteral(" ");
    if (titulo.EspecieDoc == u"31" || titulo.EspecieDoc == u"CC")
        return QStringLiteral("N");
    return QString::fromLatin1(titulo.CaracTitulo == TFscCaracTitulo::tcCaucionada ? "S" : "N");
}

void TFscBancoUnicredES::GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa)
{
    // The reference and the saved copy are both taken before the name changes, and the destructor
    // puts the old name back even if the base method throws. Without this, the short name would
    // stay in fpNome for later use.
    struct RestauraNome
    {
        QString &nome;
        QString guardado;
        ~RestauraNome() { nome = guardado; }
    } restaura{fpNome, fpNome};
    if (fpLayoutVersaoLote == 944)
        fpNome = QStringLiteral("UNICRED");
    TFscBancoClass::GerarRegistroHeader400(NumeroRemessa, ARemessa);
}

void TFscBancoUnicredES::GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa)
{
    // The record is built before anything is changed, so an exception here leaves the title and
    // the remittance as they were. Its sequence is the size of aRemessa plus one, which is why it
    // must be built before it is appended. The later change of CodigoMulta does not affect it,
    // since MultaUnicred400 looks at MultaValorFixo itself.
    const QString registro = MontaRegistro(CamposDetalhe400, Contexto(*this, aRemessa, 0, &titulo), 400);
    if (titulo.MultaValorFixo)
        titulo.CodigoMulta =
            TFscCodigoMulta::cmValorFixo; // the title keeps it: callers may read it afterwards
    AnexaRegistrosMaiusculos(aRemessa, registro);
}

void RegistraLayoutUnicredES()
{
    RegistraLayoutBanco(TFscTipoCobranca::cobUnicredES,
                        [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
                            return std::make_unique<TFscBancoUnicredES>(dono);
                        });
}

} // namespace tavil::backoffice::boleto
