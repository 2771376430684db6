// CrediSIS (097) CNAB 240: file and batch headers, segments P, Q and R of each title, batch and file
// trailers. Records keep their letter case; only the file header's assignor name is upper-cased.

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/banco_credisis.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban240.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;
using namespace correspondente;

namespace {

using T = TFscTipoOcorrencia;

const TCodigoExato EspeciesDoc240[] = {
    {"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"NE", "21"}, {"NF", "23"},
};

QString dataOuZeros8(TDateTime data)
{
    return DataOuZeros(data, QStringLiteral("ddmmyyyy"));
}

TValorCampo convenio20(const TContextoRegistro &c)
{
    return AjustaNumero(cedente(c).Convenio, 20);
}
TValorCampo contaDigito1(const TContextoRegistro &c)
{
    const QString d = cedente(c).ContaDigito;
    return d.isEmpty() ? QStringLiteral("0") : d.left(1);
}
TValorCampo nomeMaiusculoSemAcento(const TContextoRegistro &c)
{
    return shared::TiraAcentos(AjustaTexto(cedente(c).Nome, 30).toUpper());
}

const TCampoRegistro DiferencasHeaderArquivo[] = {
    {33, 20, TTipoCampo::Texto, nullptr, convenio20},
    {71, 1, TTipoCampo::Texto, nullptr, contaDigito1},
    {73, 30, TTipoCampo::Texto, nullptr, nomeMaiusculoSemAcento},
    {103, 30, TTipoCampo::Texto, u"097CENTRALCREDI"},
    {164, 3, TTipoCampo::Texto, u"101"},
    {167, 56, TTipoCampo::Texto},
    {223, 3, TTipoCampo::Texto, u"CSP"},
    {226, 15, TTipoCampo::Texto},
};

const TCampoRegistro DiferencasHeaderLote[] = {
    {14, 3, TTipoCampo::Texto, u"060"},
    {34, 20, TTipoCampo::Texto, nullptr, convenio20},
    {72, 1, TTipoCampo::Texto, nullptr, contaDigito1},
    {200, 41, TTipoCampo::Texto},
};

// The title's position in the component's list, from 0.
int posicaoDoTitulo(const TContextoRegistro &c)
{
    int i = 0;
    for (const auto &t : c.Banco->Boleto().ListadeBoletos()) {
        if (t.get() == c.Titulo)
            return i;
        ++i;
    }
    return 0;
}
TValorCampo sequenciaP(const TContextoRegistro &c)
{
    return std::int64_t(3 * posicaoDoTitulo(c) + 1);
}
TValorCampo sequenciaQ(const TContextoRegistro &c)
{
    return std::int64_t(3 * posicaoDoTitulo(c) + 2);
}
TValorCampo sequenciaR(const TContextoRegistro &c)
{
    return std::int64_t(3 * posicaoDoTitulo(c) + 3);
}
TValorCampo movimento(const TContextoRegistro &c)
{
    switch (titulo(c).OcorrenciaOriginal.Tipo) {
    case T::toRemessaBaixar:
        return QStringLiteral("50");
    case T::toRemessaCancelarInstrucao:
        return QStringLiteral("51");
    case T::toRemessaAlterarDadosEmissaoBloqueto:
        return QStringLiteral("31");
    default:
        return QStringLiteral("01");
    }
}
TValorCampo nossoNumeroImpresso(const TContextoRegistro &c)
{
    return c.Banco->MontarCampoNossoNumero(titulo(c));
}
// tbBancoPreEmite has no code of its own: the field is left blank.
TValorCampo emissao(const TContextoRegistro &c)
{
    switch (cedente(c).ResponEmissao) {
    case TFscResponEmissao::tbCliEmite:
        return QStringLiteral("22");
    case TFscResponEmissao::tbBancoEmite:
        return QStringLiteral("11");
    case TFscResponEmissao::tbBancoReemite:
        return QStringLiteral("41");
    case TFscResponEmissao::tbBancoNaoReemite:
        return QStringLiteral("52");
    default:
        return QString();
    }
}
TValorCampo especie240(const TContextoRegistro &c)
{
    return CodigoExato(EspeciesDoc240, titulo(c).EspecieDoc, titulo(c).EspecieDoc);
}
TValorCampo dataDocumento8(const TContextoRegistro &c)
{
    return dataOuZeros8(titulo(c).DataDocumento);
}
TValorCampo juros(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.ValorMoraJuros <= 0)
        return QStringLiteral("3") + QString(8, u'0') + QString(15, u'0');
    return QStringLiteral("1") +
           (t.DataMoraJuros.value() > 0 ? dataOuZeros8(t.DataMoraJuros) : QString(8, u'0')) +
           Centesimos(t.ValorMoraJuros, 13) + QStringLiteral("00");
}
TValorCampo desconto(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.ValorDesconto.raw() <= 0)
        return QStringLiteral("0") + QString(8, u'0') + QString(15, u'0');
    const bool comData = t.DataDesconto.value() > 0;
    return QString::fromLatin1(comData ? "1" : "3") +
           (comData ? dataOuZeros8(t.DataDesconto) : QString(8, u'0')) +
           ValorEmCentavos(t.ValorDesconto, 13, 151) + QStringLiteral("00");
}
TValorCampo codigoProtesto(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    const auto porDias = [](TFscTipoDiasIntrucao tipo, const char *corridos, const char *uteis) {
        return QString::fromLatin1(tipo == TFscTipoDiasIntrucao::diUteis ? uteis : corridos);
    };
    switch (t.CodigoNegativacao) {
    case TFscCodigoNegativacao::cnProtestarCorrido:
        return QStringLiteral("1");
    case TFscCodigoNegativacao::cnProtestarUteis:
        return QStringLiteral("2");
    case TFscCodigoNegativacao::cnNaoProtestar:
        return QStringLiteral("3");
    case TFscCodigoNegativacao::cnNegativar:
        return porDias(t.TipoDiasNegativacao(), "4", "5");
    case TFscCodigoNegativacao::cnNaoNegativar:
        return QStringLiteral("6");
    default:
        if (t.DataNegativacao().value() > 0)
            return porDias(t.TipoDiasNegativacao(), "4", "5");
        if (t.DataProtesto().value() > 0)
            return porDias(t.TipoDiasProtesto(), "1", "2");
        return QStringLiteral("3");
    }
}
TValorCampo diasProtesto(const TContextoRegistro &c)
{
    const int dias = ProtestoAposVencimento(titulo(c));
    return AjustaNumero(QString::number(dias), 2);
}

const TCampoRegistro DiferencasP[] = {
    {36, 1, TTipoCampo::Texto, nullptr, contaDigito1},
    {38, 20, TTipoCampo::Texto, nullptr, nossoNumeroImpresso},
    {58, 2, TTipoCampo::Texto, u"11"},
    {61, 2, TTipoCampo::Texto, nullptr, emissao},
    {101, 5, TTipoCampo::Texto, nullptr, fontes::agencia5},
    {107, 2, TTipoCampo::Texto, nullptr, especie240},
    {110, 8, TTipoCampo::Texto, nullptr, dataDocumento8},
    {118, 24, TTipoCampo::Texto, nullptr, juros},
    {142, 24, TTipoCampo::Texto, nullptr, desconto},
    {166, 30, TTipoCampo::Texto},
    {221, 1, TTipoCampo::Texto, nullptr, codigoProtesto},
    {222, 2, TTipoCampo::Texto, nullptr, diasProtesto},
    {224, 4, TTipoCampo::Texto},
    {230, 11, TTipoCampo::Texto},
};

TValorCampo cep(const TContextoRegistro &c)
{
    const QString d = shared::ApenasNumeros(titulo(c).Sacado.CEP);
    return AjustaNumero(d.left(5), 5) + AjustaNumero(d.mid(5, 3), 3);
}
// Segment Q from 154: no guarantor; the bank itself as correspondent, with the printed bank number.
const TAvalistaSegmentoQ AvalistaQ{{154, 1, TTipoCampo::Texto},
                                   {155, 15, TTipoCampo::Texto},
                                   {170, 40, TTipoCampo::Texto},
                                   {210, 3, TTipoCampo::Texto, u"097"},
                                   {213, 20, TTipoCampo::Texto, nullptr, nossoNumeroImpresso}};

TValorCampo segundoDesconto(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    const QString codigo = c.Banco->TipoDescontoToString(t.TipoDesconto2).left(1);
    const QString data = codigo == u"0" ? QString(8, u'0') : dataOuZeros8(t.DataDesconto2);
    const QString valor =
        t.ValorDesconto2.raw() > 0 ? ValorEmCentavos(t.ValorDesconto2, 15, 27) : QString(15, u' ');
    return AjustaTexto(codigo, 1) + data + valor;
}
TValorCampo multa(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.PercentualMulta <= 0)
        return QStringLiteral("1") + QString(8, u' ') + QString(15, u'0');
    return QStringLiteral("2") + dataOuZeros8(t.DataMulta) + Centesimos(t.PercentualMulta, 13) +
           QStringLiteral("00");
}
TValorCampo instrucao1(const TContextoRegistro &c)
{
    return titulo(c).Instrucao1;
}
TValorCampo instrucao2(const TContextoRegistro &c)
{
    return titulo(c).Instrucao2;
}

const TCampoRegistro DiferencasR[] = {
    {18, 24, TTipoCampo::Texto, nullptr, segundoDesconto}, {43, 23, TTipoCampo::Texto},
    {66, 24, TTipoCampo::Texto, nullptr, multa},           {100, 40, TTipoCampo::Texto, nullptr, instrucao1},
    {140, 40, TTipoCampo::Texto, nullptr, instrucao2},     {180, 61, TTipoCampo::Texto},
};

TValorCampo registrosDoLote(const TContextoRegistro &c)
{
    return std::int64_t(3 * c.EntradasAntes - 1);
}
TValorCampo registrosDoArquivo(const TContextoRegistro &c)
{
    return std::int64_t(3 * c.EntradasAntes + 1);
}

const TCampoRegistro DiferencasTrailerLote[] = {
    {18, 6, TTipoCampo::Numero, nullptr, registrosDoLote},
    {24, 6, TTipoCampo::Texto, u"000000"},
    {30, 17, TTipoCampo::Texto, u"00000000000000000"},
    {47, 194, TTipoCampo::Texto},
};

const TCampoRegistro DiferencasTrailerArquivo[] = {
    {24, 6, TTipoCampo::Numero, nullptr, registrosDoArquivo},
    {30, 211, TTipoCampo::Texto},
};

// The bank's FEBRABAN frame (its code and the title's movement), its sources of segment Q's payer and
// what its headers, segments P and R and trailers write otherwise than FEBRABAN.
const TPerfilFebraban240 Perfil{{1, 3, TTipoCampo::Texto, u"097"},
                                movimento,
                                {fontes::inscricaoSacado, fontes::nomeSacado, fontes::enderecoSacado,
                                 fontes::bairroSacado, cep, fontes::cidadeSacado},
                                TCorpo240(TRegistro240::SegmentoP, DiferencasP),
                                TCorpo240(TRegistro240::SegmentoR, DiferencasR),
                                TCorpo240(TRegistro240::TrailerLote, DiferencasTrailerLote),
                                TCorpo240(TRegistro240::TrailerArquivo, DiferencasTrailerArquivo),
                                TCorpo240(TRegistro240::HeaderArquivo, DiferencasHeaderArquivo),
                                TCorpo240(TRegistro240::HeaderLote, DiferencasHeaderLote),
                                AvalistaQ};

} // namespace

QString TFscBancoCredisis::GerarRegistroHeader240(int NumeroRemessa)
{
    for (const auto &t : Boleto().ListadeBoletos())
        ConfereTituloCredisis(*t);
    const QStringList vazia;
    const TContextoRegistro c = Contexto(*this, vazia, NumeroRemessa);
    return Cabecalhos240(Perfil, c);
}

QString TFscBancoCredisis::GerarRegistroTransacao240(TFscTitulo &titulo)
{
    ConfereTituloCredisis(titulo);
    const QStringList vazia;
    const TContextoRegistro c = Contexto(*this, vazia, 0, &titulo);
    const QString registros = SegmentoP240(Perfil, sequenciaP, c) + QStringLiteral("\r\n") +
                              SegmentoQ240(Perfil, sequenciaQ, c) + QStringLiteral("\r\n") +
                              SegmentoR240(Perfil, sequenciaR, c);
    // The kind's code stays in the title: callers may read it afterwards.
    titulo.EspecieDoc = CodigoExato(EspeciesDoc240, titulo.EspecieDoc, titulo.EspecieDoc);
    return registros;
}

QString TFscBancoCredisis::GerarRegistroTrailler240(int entradas)
{
    const QStringList vazia;
    TContextoRegistro c = Contexto(*this, vazia);
    c.EntradasAntes = entradas;
    return Trailers240(Perfil, c);
}

} // namespace tavil::backoffice::boleto
