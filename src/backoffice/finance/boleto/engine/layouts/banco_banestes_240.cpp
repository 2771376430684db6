// Banestes (021): the CNAB 240 records — file and batch headers, segments P, Q, R and S, trailers — with
// the counters per collection kind kept in the layout object. Letters keep their case.

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/banco_banestes.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban240.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

namespace {

// The cast is unchecked: it holds because the contexts of these records are built from the
// layout's own methods with *this. Through it the field functions reach the counters and the
// movement code, which are not part of the general context.
const TFscBancoBanestes &banestes(const TContextoRegistro &c)
{
    return static_cast<const TFscBancoBanestes &>(*c.Banco);
}

// Only the positions that depart from the FEBRABAN record are listed here; TCorpo240 lays them
// over the common one. Unlike the CNAB 400 tables, gaps between rows are therefore normal and mean
// that the common field stays.
const TCampoRegistro DiferencasHeaderArquivo[] = {
    {53, 5, TTipoCampo::Texto, u"00000"},
    {71, 2, TTipoCampo::Texto, u"00"},
    {103, 30, TTipoCampo::Texto, u"BANESTES"},
    {172, 7, TTipoCampo::Texto, u"REMESSA"},
    {179, 62, TTipoCampo::Texto},
};

const TCampoRegistro DiferencasHeaderLote[] = {
    {54, 5, TTipoCampo::Texto, u"00000"},
    {72, 1, TTipoCampo::Texto, u"0"},
};

// Detail segments: the segment's number is the context's sequence.
TValorCampo nossoNumeroComDigitos(const TContextoRegistro &c)
{
    // The field at 38 is 10 wide: 8 for the number and 2 for its check digits.
    return NossoNumeroComDigitosBanestes(titulo(c).NossoNumero());
}
// The wallet is read as a number first, so "1" and "01" both give "1", as does "11", while "13"
// gives "3". Other wallets keep their first character, so "21" gives "2".
TValorCampo codigoCarteira(const TContextoRegistro &c)
{
    const QString carteira = titulo(c).Carteira();
    switch (InteiroDoTexto(carteira)) {
    case 1:
    case 11:
        return QStringLiteral("1");
    case 13:
        return QStringLiteral("3");
    default:
        return carteira.left(1);
    }
}
// Emission by the customer and by the bank have codes of their own; every other kind is written
// "4". Pre-printed emission is thus accepted in this format, though the CNAB 400 record refuses
// it.
TValorCampo emissor(const TContextoRegistro &c)
{
    switch (cedente(c).ResponEmissao) {
    case TFscResponEmissao::tbCliEmite:
        return QStringLiteral("2");
    case TFscResponEmissao::tbBancoEmite:
        return QStringLiteral("1");
    default:
        return QStringLiteral("4");
    }
}
// The place in this list is the code itself, counted from 1, so the order must not change and a
// new species can only go at the end.
const char *const EspeciesDoc240[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                      "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                      "RC",  "FAT", "ND",  "AP", "ME",  "PC", "NF", "DD"};
// The comparison is exact, letter case included. "DM" is the second entry and gives 2, "NP" gives
// 12, "DD" gives 24; a species that is not in the list, or an empty one, gives 99.
TValorCampo especie(const TContextoRegistro &c)
{
    const QString especie = titulo(c).EspecieDoc;
    for (int i = 0; i < int(std::size(EspeciesDoc240)); ++i) {
        if (especie == QLatin1String(EspeciesDoc240[i]))
            return std::int64_t(i + 1);
    }
    return std::int64_t(99);
}
TValorCampo codigoMora(const TContextoRegistro &c)
{
    return QStringView(titulo(c).CodigoMora());
}
// With code "3" the date is left empty, even if the title still holds one.
TValorCampo dataMora(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return t.CodigoMora() == QLatin1String("3") ? TDateTime() : t.DataMoraJuros;
}
TValorCampo valorMora(const TContextoRegistro &c)
{
    // (the number of DefineValorMoraJuros, written with zeros in front by the field of digits)
    return std::int64_t(c.Banco->MoraJurosNoCampo(15, titulo(c)));
}
// Both discounts use this test, so that a title whose discount is absent or cancelled does not
// send the date it may still hold.
bool semDesconto(TFscTipoDesconto tipo)
{
    return tipo == TFscTipoDesconto::tdNaoConcederDesconto ||
           tipo == TFscTipoDesconto::tdCancelamentoDesconto;
}
TValorCampo codigoDesconto(const TContextoRegistro &c)
{
    return c.Banco->TipoDescontoToString(titulo(c).TipoDesconto);
}
TValorCampo dataDesconto(const TContextoRegistro &c)
{
    return semDesconto(titulo(c).TipoDesconto) ? TDateTime() : titulo(c).DataDesconto;
}
// Only the kind of days, or their absence, is told here; the number of days goes separately at
// 222. Values without a row of their own give "0".
TValorCampo codigoProtesto(const TContextoRegistro &c)
{
    switch (titulo(c).CodigoNegativacao) {
    case TFscCodigoNegativacao::cnProtestarCorrido:
        return QStringLiteral("1");
    case TFscCodigoNegativacao::cnProtestarUteis:
        return QStringLiteral("2");
    case TFscCodigoNegativacao::cnNaoProtestar:
        return QStringLiteral("3");
    case TFscCodigoNegativacao::cnCancelamento:
        return QStringLiteral("9");
    default:
        return QStringLiteral("0");
    }
}
TValorCampo diasProtesto(const TContextoRegistro &c)
{
    return std::int64_t(titulo(c).DiasDeProtesto());
}
// Four positions hold a code and three digits of days. Due on 10 March with write-off on 9 April
// is 30 days and gives "1030". Without a write-off date, or with one on or before the due date,
// the field is "2000".
TValorCampo baixa(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.DataBaixa.value() > 0 && t.DataBaixa.value() > t.Vencimento().value())
        return QStringLiteral("1") +
               AjustaNumero(QString::number(DiasEntreDatas(t.Vencimento(), t.DataBaixa)), 3);
    return QStringLiteral("2000");
}

// Positions 23 and 37 are missing between neighbouring rows, so they keep what the common segment
// writes. The first discount's amount is not here either: only its code and date differ for this
// bank.
const TCampoRegistro DiferencasP[] = {
    {18, 5, TTipoCampo::Texto, u"00000"},
    {24, 12, TTipoCampo::Numero, nullptr, fontes::conta},
    {36, 1, TTipoCampo::Texto, u"0"},
    {38, 10, TTipoCampo::Numero, nullptr, nossoNumeroComDigitos},
    {48, 10, TTipoCampo::Texto},
    {58, 1, TTipoCampo::Texto, nullptr, codigoCarteira},
    {61, 1, TTipoCampo::Texto, nullptr, emissor},
    {106, 1, TTipoCampo::Texto, u"0"},
    {107, 2, TTipoCampo::Numero, nullptr, especie},
    {118, 1, TTipoCampo::Texto, nullptr, codigoMora},
    {119, 8, TTipoCampo::Data, u"ddmmyyyy", dataMora},
    {127, 15, TTipoCampo::Numero, nullptr, valorMora},
    {142, 1, TTipoCampo::Texto, nullptr, codigoDesconto},
    {143, 8, TTipoCampo::Data, u"ddmmyyyy", dataDesconto},
    {221, 1, TTipoCampo::Texto, nullptr, codigoProtesto},
    {222, 2, TTipoCampo::Numero, nullptr, diasProtesto},
    {224, 4, TTipoCampo::Texto, nullptr, baixa},
};

// The title's movement, looked up once for its four segments.
TValorCampo movimento(const TContextoRegistro &c)
{
    // A view of the layout's own text, not a copy. GerarRegistroTransacao240 must have set
    // fMovimento for this title beforehand and must not change it until the four segments are
    // written.
    return QStringView(banestes(c).fMovimento);
}

const TFscSacado &sacado(const TContextoRegistro &c)
{
    return titulo(c).Sacado;
}
TValorCampo logradouro(const TContextoRegistro &c)
{
    return QStringView(sacado(c).Logradouro);
}
TValorCampo inscricaoAvalista(const TContextoRegistro &c)
{
    // Here the kind of person alone decides, while the CNAB 400 record looks at the guarantor's
    // document first.
    switch (sacado(c).SacadoAvalista.Pessoa) {
    case TFscPessoa::pFisica:
        return QStringLiteral("1");
    case TFscPessoa::pJuridica:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}
TValorCampo cep8(const TContextoRegistro &c)
{
    return AjustaNumero(titulo(c).Sacado.CEP, 8);
}
// Segment Q from 154: the guarantor, no correspondent bank and its number's "0000".
const TAvalistaSegmentoQ AvalistaQ{{154, 1, TTipoCampo::Texto, nullptr, inscricaoAvalista},
                                   {155, 15, TTipoCampo::Numero, nullptr, fontes::cnpjCpfAvalista},
                                   {170, 40, TTipoCampo::Texto, nullptr, fontes::nomeAvalista},
                                   {210, 3, TTipoCampo::Texto, u"000"},
                                   {213, 20, TTipoCampo::Texto, u"      0000"}};

TValorCampo codigoDesconto2(const TContextoRegistro &c)
{
    return c.Banco->TipoDescontoToString(titulo(c).TipoDesconto2);
}
TValorCampo dataDesconto2(const TContextoRegistro &c)
{
    return semDesconto(titulo(c).TipoDesconto2) ? TDateTime() : titulo(c).DataDesconto2;
}
TValorCampo valorDesconto2(const TContextoRegistro &c)
{
    return titulo(c).ValorDesconto2;
}
// Only a fixed value has a code of its own; every other kind of fine is written as a percentage,
// "2".
TValorCampo codigoMulta(const TContextoRegistro &c)
{
    return titulo(c).CodigoMulta == TFscCodigoMulta::cmValorFixo ? QStringLiteral("1") : QStringLiteral("2");
}
TValorCampo dataMulta(const TContextoRegistro &c)
{
    return titulo(c).DataMulta;
}
TValorCampo percentualMulta(const TContextoRegistro &c)
{
    // (a field of digits writes the number as Centesimos writes its text)
    return std::int64_t(CentesimosInteiros(titulo(c).PercentualMulta));
}
// Segment R carries the second discount and the fine. Positions 42 to 65 are not listed and stay
// with the common segment.
const TCampoRegistro DiferencasR[] = {
    {18, 1, TTipoCampo::Texto, nullptr, codigoDesconto2},
    {19, 8, TTipoCampo::Data, u"ddmmyyyy", dataDesconto2},
    {27, 15, TTipoCampo::Valor, nullptr, valorDesconto2},
    {66, 1, TTipoCampo::Texto, nullptr, codigoMulta},
    {67, 8, TTipoCampo::Data, u"ddmmyyyy", dataMulta},
    {75, 15, TTipoCampo::Numero, nullptr, percentualMulta},
    {229, 3, TTipoCampo::Texto, u"000"},
};

// The totals are summed as doubles and turned into money only here, when the batch trailer is
// written. A sum that Currency cannot hold raises instead of being cut, so the error appears after
// the titles' segments have been produced.
platform::Currency dinheiro(double valor)
{
    platform::Currency total;
    if (!platform::Currency::tryFromDouble(valor, &total))
        throw EFscBoleto(QStringLiteral("O total do lote não cabe no arquivo de remessa."));
    return total;
}
// The counter holds the detail segments alone; the 2 adds the batch header and trailer. Three
// titles make 12 segments and give 14.
TValorCampo registrosLote(const TContextoRegistro &c)
{
    return std::int64_t(banestes(c).fSequencialRegistro) + 2;
}
TValorCampo quantidadeSimples(const TContextoRegistro &c)
{
    return std::int64_t(banestes(c).fQuantidadeSimples);
}
TValorCampo totalSimples(const TContextoRegistro &c)
{
    return dinheiro(banestes(c).fTotalCobrancaSimples);
}
TValorCampo quantidadeCaucionada(const TContextoRegistro &c)
{
    return std::int64_t(banestes(c).fQuantidadeCaucionada);
}
TValorCampo totalCaucionada(const TContextoRegistro &c)
{
    return dinheiro(banestes(c).fTotalCobrancaCaucionada);
}
TValorCampo quantidadeDesconto(const TContextoRegistro &c)
{
    return std::int64_t(banestes(c).fQuantidadeDesconto);
}
TValorCampo totalDesconto(const TContextoRegistro &c)
{
    return dinheiro(banestes(c).fTotalCobrancaDesconto);
}

// Each collection kind has a count followed by its total, read from the layout's counters. The
// rows without a constant or a function carry no figure from the layout, but still hold their
// positions, since the next group must start where the record expects it.
const TCampoRegistro DiferencasTrailerLote[] = {
    {18, 6, TTipoCampo::Numero, nullptr, registrosLote},
    {24, 6, TTipoCampo::Numero, nullptr, quantidadeSimples},
    {30, 17, TTipoCampo::Valor, nullptr, totalSimples},
    {47, 3, TTipoCampo::Numero},
    {50, 6, TTipoCampo::Numero},
    {56, 17, TTipoCampo::Numero},
    {73, 3, TTipoCampo::Numero},
    {76, 6, TTipoCampo::Numero, nullptr, quantidadeCaucionada},
    {82, 17, TTipoCampo::Valor, nullptr, totalCaucionada},
    {99, 3, TTipoCampo::Numero},
    {102, 6, TTipoCampo::Numero, nullptr, quantidadeDesconto},
    {108, 17, TTipoCampo::Valor, nullptr, totalDesconto},
    {125, 3, TTipoCampo::Numero},
    {128, 113, TTipoCampo::Texto},
};

const TCampoRegistro DiferencasTrailerArquivo[] = {
    {18, 6, TTipoCampo::Numero},
};

// A title's segments read no clock (only the headers carry the file's date and time): the clock is asked
// once per file, not once per title.
TContextoRegistro contexto(const TFscBancoClass &banco, int numeroRemessa, const TFscTitulo *t = nullptr)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.Titulo = t;
    c.NumeroRemessa = numeroRemessa;
    if (!t)
        c.Agora = banco.Agora();
    return c;
}

// The bank's FEBRABAN frame (its code and the title's movement), its sources of segment Q's payer and
// what its headers, segments P and R and trailers write otherwise than FEBRABAN.
const TPerfilFebraban240 Perfil{{1, 3, TTipoCampo::Texto, u"021"},
                                movimento,
                                {fontes::inscricaoSacado, fontes::nomeSacado, logradouro,
                                 fontes::bairroSacado, cep8, fontes::cidadeSacado},
                                TCorpo240(TRegistro240::SegmentoP, DiferencasP),
                                TCorpo240(TRegistro240::SegmentoR, DiferencasR),
                                TCorpo240(TRegistro240::TrailerLote, DiferencasTrailerLote),
                                TCorpo240(TRegistro240::TrailerArquivo, DiferencasTrailerArquivo),
                                TCorpo240(TRegistro240::HeaderArquivo, DiferencasHeaderArquivo),
                                TCorpo240(TRegistro240::HeaderLote, DiferencasHeaderLote),
                                AvalistaQ};

} // namespace

// Must run before the first title of each remittance: the counters live in the layout object and
// would otherwise carry on from the file before. They are cleared after the headers are built, so
// headers that raise leave the old counts in place. fMovimento needs no clearing because each
// title sets it again.
QString TFscBancoBanestes::GerarRegistroHeader240(int NumeroRemessa)
{
    const TContextoRegistro c = contexto(*this, NumeroRemessa);
    const QString registros = Cabecalhos240(Perfil, c);
    fSequencialRegistro = 0;
    fQuantidadeDesconto = 0;
    fQuantidadeSimples = 0;
    fQuantidadeCaucionada = 0;
    fTotalCobrancaDesconto = 0;
    fTotalCobrancaSimples = 0;
    fTotalCobrancaCaucionada = 0;
    return registros;
}

// The title is counted first and written afterwards. A title of 100.00 in wallet "01", one of
// 50.00 in "13" and one of 25.00 in "11" leave one title in each kind, with totals of 100, 50 and
// 25. The three branches exclude one another, so a title enters exactly one total of the trailer.
QString TFscBancoBanestes::GerarRegistroTransacao240(TFscTitulo &titulo)
{
    const double valor = titulo.ValorDocumento().toDouble();
    if (titulo.Carteira() == QLatin1String("01")) {
        ++fQuantidadeDesconto;
        fTotalCobrancaDesconto += valor;
    } else if (titulo.Carteira() == QLatin1String("13") || InteiroDoTexto(titulo.Carteira()) == 3) {
        ++fQuantidadeCaucionada;
        fTotalCobrancaCaucionada += valor;
    } else {
        ++fQuantidadeSimples;
        fTotalCobrancaSimples += valor;
    }
    // Set before the first segment, since the movement source reads it from the layout and not
    // from the title.
    fMovimento = TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo);
    TContextoRegistro c = contexto(*this, 0, &titulo);
    QString segmentos;
    // Room for four segments of 240 characters and their line breaks, so the text does not grow
    // step by step.
    segmentos.reserve(4 * 242);
    // The same context serves the four segments and only its sequence changes. The first title
    // gets 1 to 4 and the next 5 to 8, because the counter runs through the whole batch and goes
    // back to zero only in the header.
    c.Sequencia = ++fSequencialRegistro;
    SegmentoP240(segmentos, Perfil, fontes::sequencia, c);
    segmentos += u"\r\n";
    c.Sequencia = ++fSequencialRegistro;
    SegmentoQ240(segmentos, Perfil, fontes::sequencia, c);
    segmentos += u"\r\n";
    c.Sequencia = ++fSequencialRegistro;
    SegmentoR240(segmentos, Perfil, fontes::sequencia, c);
    segmentos += u"\r\n";
    c.Sequencia = ++fSequencialRegistro;
    // No line break follows the last segment, unlike the three before it.
    SegmentoS240(segmentos, Perfil, fontes::sequencia, u"3", c);
    return segmentos;
}

// The number of entries handed in is not used: the trailer trusts the layout's own counters. It
// must be asked for after the last title and before another header clears them.
QString TFscBancoBanestes::GerarRegistroTrailler240(int)
{
    const TContextoRegistro c = contexto(*this, 0);
    return Trailers240(Perfil, c);
}

} // namespace tavil::backoffice::boleto
