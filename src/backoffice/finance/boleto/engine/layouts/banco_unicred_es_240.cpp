// Unicred ES (136) CNAB 240: file and batch headers (layout 944 included) and segments P, Q and R; the
// trailers are the layout base's. Records keep their letter case.

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/banco_unicred_es.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban240.h"
#include "backoffice/finance/boleto/engine/registros_padrao.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using namespace correspondente;

namespace {

// The context must hold a TFscBancoUnicredES, as the cast does not check it; both generators below
// pass themselves.
const TFscBancoUnicredES &unicred(const TContextoRegistro &c)
{
    return static_cast<const TFscBancoUnicredES &>(*c.Banco);
}

TValorCampo digitoConta(const TContextoRegistro &c)
{
    return c.Banco->DefineCampoDigitoConta();
}
TValorCampo codigoCedente(const TContextoRegistro &c)
{
    // The code is trimmed before it is fitted, so stray spaces do not take up any of the fourteen
    // places.
    return AjustaNumero(c.Banco->DefineCodigoCedenteHeader240().trimmed(), 14);
}
TValorCampo nomeBanco240(const TContextoRegistro &c)
{
    // The same short name as in the 400 header, but chosen on the fly, so fpNome is not changed
    // and nothing has to be restored.
    return c.Banco->fpLayoutVersaoLote == 944 ? QStringLiteral("UNICRED") : c.Banco->fpNome;
}
TValorCampo versaoLote(const TContextoRegistro &c)
{
    // 944 only selects the variant inside the program. The batch header carries 44 in that case,
    // and any other version goes out as it is set.
    return std::int64_t(c.Banco->fpLayoutVersaoLote == 944 ? 44 : c.Banco->fpLayoutVersaoLote);
}
TValorCampo contaGuardada13(const TContextoRegistro &c)
{
    // The account goes in as stored, without first being reduced to its digits as the 400 detail
    // does.
    return AjustaNumero(cedente(c).Conta(), 13);
}

// Only the positions that differ from the FEBRABAN file header are listed; the others keep their
// standard content. The constant at 175 ends in a space because it fills 17 positions, and the
// last filler runs to position 240.
const TCampoRegistro DiferencasHeaderArquivo[] = {
    {18, 1, TTipoCampo::Texto, nullptr, fontes::tipoInscricao},
    {53, 5, TTipoCampo::Numero, nullptr, fontes::agenciaSoDigitos},
    {58, 1, TTipoCampo::Texto, nullptr, fontes::campoDigitoAgencia},
    {59, 14, TTipoCampo::Texto, nullptr, codigoCedente},
    {103, 30, TTipoCampo::Texto, nullptr, nomeBanco240},
    {167, 5, TTipoCampo::Numero, nullptr, fontes::densidade},
    {172, 3, TTipoCampo::Texto, u"000"},
    {175, 17, TTipoCampo::Texto, u"REMESSA-PRODUCAO "},
    {192, 49, TTipoCampo::Texto},
};

const TCampoRegistro DiferencasHeaderLote[] = {
    {14, 3, TTipoCampo::Numero, nullptr, versaoLote},
    {18, 1, TTipoCampo::Texto, nullptr, fontes::tipoInscricao},
    {59, 1, TTipoCampo::Texto, nullptr, fontes::campoDigitoAgencia},
    {60, 13, TTipoCampo::Texto, nullptr, contaGuardada13},
    {73, 1, TTipoCampo::Texto, nullptr, digitoConta},
    {200, 10, TTipoCampo::Texto, u"0000000000"},
    {210, 31, TTipoCampo::Texto},
};

TValorCampo nossoNumeroEDigito(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    QString texto;
    // The issuer is tested first, so a number already on the title is ignored when the bank
    // issues. The final leftJustified call fills short text with zeros on the right and cuts
    // anything beyond eleven, which ten characters plus the digit match exactly.
    if (cedente(c).ResponEmissao == TFscResponEmissao::tbBancoEmite)
        texto = QString(11, u'0');
    else if (t.NossoNumero().isEmpty())
        texto = QStringLiteral("0");
    else
        texto = t.NossoNumero() + DigitoNossoNumeroUnicred(t.NossoNumero());
    return texto.leftJustified(11, u'0', true);
}
TValorCampo carteira2(const TContextoRegistro &c)
{
    return AjustaNumero(titulo(c).Carteira(), 2);
}
TValorCampo caucionada(const TContextoRegistro &c)
{
    return unicred(c).DefineCaucionada(titulo(c));
}
TValorCampo aceite(const TContextoRegistro &c)
{
    return c.Banco->DefineAceite(titulo(c));
}
TValorCampo dataDocumento8(const TContextoRegistro &c)
{
    return DataOuZeros(titulo(c).DataDocumento, QStringLiteral("ddmmyyyy"));
}
TValorCampo codigoJuros(const TContextoRegistro &c)
{
    return c.Banco->DefineCodigoMoraJuros(titulo(c));
}
TValorCampo valorJuros(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    // Code "5" forces a zero amount, so an interest kind that DefineCodigoMoraJuros does not know,
    // such as cjValorMensal, is written without its value. A zero or negative amount gives zeros
    // too, but does not change the code.
    if (c.Banco->DefineCodigoMoraJuros(t) == u"5" || t.ValorMoraJuros <= 0)
        return QString(15, u'0');
    return Centesimos(t.ValorMoraJuros, 15);
}
TValorCampo codigoDesconto(const TContextoRegistro &c)
{
    return c.Banco->DefineCodigoDesconto(titulo(c));
}
TValorCampo dataDesconto8(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    // A date goes out only beside a positive discount; otherwise it is eight zeros. The discount
    // code next to it follows CodigoDesconto alone and does not depend on this test.
    if (t.ValorDesconto.raw() > 0 && t.DataDesconto.value() > 0)
        return c.Banco->DefineDataDesconto(t, QStringLiteral("ddmmyyyy"));
    return QString(8, u'0');
}
TValorCampo valorDesconto15(const TContextoRegistro &c)
{
    return titulo(c).ValorDesconto.raw() > 0 ? titulo(c).ValorDesconto : platform::Currency();
}
TValorCampo codigoProtesto(const TContextoRegistro &c)
{
    return c.Banco->DefineCodigoProtesto(titulo(c));
}
// Step 4 of the detail: the days of the protest or negativation code, checked before any segment.
QString diasDoCodigo(const TFscBancoClass &banco, const TFscTitulo &t)
{
    // The code picks which count of days applies: "2" with five protest days gives "05", while "5"
    // reads the negativation days instead. A count below 1 throws, and the remaining codes need no
    // days and give "00".
    const QString codigo = banco.DefineCodigoProtesto(t);
    if (codigo == u"1" || codigo == u"2") {
        if (t.DiasDeProtesto() < 1)
            throw EFscBoleto(QStringLiteral("Informar a propriedade DiasDeProtesto !"));
        return AjustaNumero(QString::number(t.DiasDeProtesto()), 2);
    }
    if (codigo == u"4" || codigo == u"5") {
        if (t.DiasDeNegativacao() < 1)
            throw EFscBoleto(QStringLiteral("Informar a propriedade DiasDeNegativacao !"));
        return AjustaNumero(QString::number(t.DiasDeNegativacao()), 2);
    }
    return QStringLiteral("00");
}
TValorCampo diasProtesto(const TContextoRegistro &c)
{
    return diasDoCodigo(*c.Banco, titulo(c));
}

// These rows replace positions 36 to 62 and 101 to 180 without a gap, plus single fields
// elsewhere. The nosso-número takes 38 to 48 with its digit included, so there is no separate
// digit field.
const TCampoRegistro DiferencasP[] = {
    {23, 1, TTipoCampo::Texto, nullptr, fontes::agenciaDigito},
    {36, 1, TTipoCampo::Texto, nullptr, digitoConta},
    {37, 1, TTipoCampo::Texto, u"0"},
    {38, 11, TTipoCampo::Texto, nullptr, nossoNumeroEDigito},
    {49, 8, TTipoCampo::Texto},
    {57, 2, TTipoCampo::Texto, nullptr, carteira2},
    {59, 4, TTipoCampo::Texto},
    {101, 6, TTipoCampo::Texto},
    {107, 1, TTipoCampo::Texto, u"N"},
    {108, 1, TTipoCampo::Texto, nullptr, caucionada},
    {109, 1, TTipoCampo::Texto, nullptr, aceite},
    {110, 8, TTipoCampo::Texto, nullptr, dataDocumento8},
    {118, 1, TTipoCampo::Texto, nullptr, codigoJuros},
    {119, 8, TTipoCampo::Texto},
    {127, 15, TTipoCampo::Texto, nullptr, valorJuros},
    {142, 1, TTipoCampo::Texto, nullptr, codigoDesconto},
    {143, 8, TTipoCampo::Texto, nullptr, dataDesconto8},
    {151, 15, TTipoCampo::Valor, nullptr, valorDesconto15},
    {166, 15, TTipoCampo::Texto},
    {221, 1, TTipoCampo::Texto, nullptr, codigoProtesto},
    {222, 2, TTipoCampo::Texto, nullptr, diasProtesto},
    {224, 4, TTipoCampo::Texto},
    {230, 10, TTipoCampo::Texto, u"0000000000"},
};

TValorCampo cep8(const TContextoRegistro &c)
{
    return AjustaNumero(shared::ApenasNumeros(titulo(c).Sacado.CEP), 8);
}
TValorCampo inscricaoAvalista(const TContextoRegistro &c)
{
    const TFscSacadoAvalista &a = titulo(c).Sacado.SacadoAvalista;
    // The kind of person is tested before the document, so a company gives "2" even with no
    // number. For the rest, an empty number means "0", no guarantor, and a filled one "1".
    if (a.Pessoa == TFscPessoa::pJuridica)
        return QStringLiteral("2");
    return QString::fromLatin1(a.CNPJCPF.isEmpty() ? "0" : "1");
}
TValorCampo cnpjCpfAvalista(const TContextoRegistro &c)
{
    return AjustaNumero(shared::ApenasNumeros(titulo(c).Sacado.SacadoAvalista.CNPJCPF), 15);
}
// Segment Q from 154: the guarantor; no correspondent bank.
const TAvalistaSegmentoQ AvalistaQ{{154, 1, TTipoCampo::Texto, nullptr, inscricaoAvalista},
                                   {155, 15, TTipoCampo::Texto, nullptr, cnpjCpfAvalista},
                                   {170, 40, TTipoCampo::Texto, nullptr, fontes::nomeAvalista}};

TValorCampo codigoMulta(const TContextoRegistro &c)
{
    return c.Banco->DefineCodigoMulta(titulo(c));
}
TValorCampo valorMulta(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    const int codigo = InteiroDoTexto(c.Banco->DefineCodigoMulta(t));
    // The value follows the code: 250.00 at 2% is written as 500 cents for "1", or as the
    // percentage itself for "2". Segment R is written only with a positive percentage, so the
    // zeros below serve a title whose CodigoMulta is neither kind.
    if (codigo == 1)
        return AjustaNumero(QString::number(MultaEmCentavosUnicred(t)), 15);
    if (codigo == 2)
        return Centesimos(t.PercentualMulta, 15);
    return QString(15, u'0');
}

// Together these rows cover everything from position 18 to 240, so only the first 17 positions
// keep the FEBRABAN content.
const TCampoRegistro DiferencasR[] = {
    {18, 48, TTipoCampo::Texto},  {66, 1, TTipoCampo::Texto, nullptr, codigoMulta},
    {67, 8, TTipoCampo::Texto},   {75, 15, TTipoCampo::Texto, nullptr, valorMulta},
    {90, 151, TTipoCampo::Texto},
};

// The bank's FEBRABAN frame (its code and the title's movement), its sources of segment Q's payer and
// what its headers, segments P and R and trailers write otherwise than FEBRABAN.
const TPerfilFebraban240 Perfil{{1, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
                                fontes::ocorrencia,
                                {fontes::inscricaoSacado, fontes::nomeSacado, fontes::enderecoSacado,
                                 fontes::bairroSacado, cep8, fontes::cidadeSacado},
                                TCorpo240(TRegistro240::SegmentoP, DiferencasP),
                                TCorpo240(TRegistro240::SegmentoR, DiferencasR),
                                TCorpo240(),
                                TCorpo240(),
                                TCorpo240(TRegistro240::HeaderArquivo, DiferencasHeaderArquivo),
                                TCorpo240(TRegistro240::HeaderLote, DiferencasHeaderLote),
                                AvalistaQ};

} // namespace

QString TFscBancoUnicredES::GerarRegistroHeader240(int NumeroRemessa)
{
    // This comes before the context is built, so that the header fields are read from the
    // beneficiary after the adjustment.
    AjustaDigitoAgenciaConta(Boleto().Cedente());
    // The detail records count on from this value, so the header must be generated before the
    // titles. Without the reset, the numbering would continue from an earlier remittance.
    fpQtdRegsLote = 0;
    // The context keeps a pointer to this list, so it must be a named variable that lives as long
    // as the context; a temporary would leave the pointer dangling.
    const QStringList vazia;
    const TContextoRegistro contexto = Contexto(*this, vazia, NumeroRemessa);
    return Cabecalhos240(Perfil, contexto);
}

QString TFscBancoUnicredES::GerarRegistroTransacao240(TFscTitulo &titulo)
{
    // The result is dropped because segment P works it out again. Calling it first means that a
    // refusal leaves the title's document number and the record counter untouched.
    diasDoCodigo(*this, titulo); // refuses a protest or negativation without days before any segment
    // For a beneficiary in SC, the document number is cut to ten characters and refitted to
    // fifteen before the segments read it. Generating the same title again starts from the changed
    // text.
    if (Cedente().UF == u"SC")
        titulo.NumeroDocumento =
            AjustaTextoDireita(titulo.NumeroDocumento.left(10), 15); // the title keeps it
    const QStringList vazia;
    TContextoRegistro c = Contexto(*this, vazia, 0, &titulo);
    // Replaces the sequence that Contexto derived from the empty list. The counter runs on across
    // titles: one with a fine takes 1, 2 and 3, and a following one without takes 4 and 5.
    c.Sequencia = ++fpQtdRegsLote;
    QString registros = SegmentoP240(Perfil, fontes::sequencia, c);
    c.Sequencia = ++fpQtdRegsLote;
    registros += QStringLiteral("\r\n") + SegmentoQ240(Perfil, fontes::sequencia, c);
    // Segment R exists only for a fine. Line breaks stand between segments, with none after the
    // last, so the caller has to separate one title from the next.
    if (titulo.PercentualMulta > 0) {
        c.Sequencia = ++fpQtdRegsLote;
        registros += QStringLiteral("\r\n") + SegmentoR240(Perfil, fontes::sequencia, c);
    }
    return registros;
}

} // namespace tavil::backoffice::boleto
