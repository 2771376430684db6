// Banco Safra (422): the CNAB 240 records — file and batch headers (upper-cased), segment P of every title,
// segments Q and R of a registration, trailers — with the counters per collection kind.

#include <cmath>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/banco_safra.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban240.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

namespace {

// Same unchecked cast as in the CNAB 400 source: the context must be built over a TFscBancoSafra.
// Helpers of the same name exist there too and do not clash, because both sets sit in unnamed
// namespaces.
const TFscBancoSafra &safra(const TContextoRegistro &c)
{
    return static_cast<const TFscBancoSafra &>(*c.Banco);
}
// An empty text becomes a blank and a longer one is cut to its first character, so the result is
// exactly one position wide.
QString umCaractere(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto.left(1);
}
// Zeros on the right to `tamanho`; a longer text keeps its first characters.
QString zerosADireita(const QString &texto, int tamanho)
{
    // "123" at width 5 gives "12300" and "123456" gives "12345". Cutting first keeps the number of
    // zeros from going negative.
    const QString corte = texto.left(tamanho);
    return corte + QString(tamanho - corte.size(), u'0');
}

// Only a natural person gives "1"; any other kind of registration is written as "2".
TValorCampo inscricaoCedente(const TContextoRegistro &c)
{
    return QString::fromLatin1(cedente(c).TipoInscricao == TFscPessoa::pFisica ? "1" : "2");
}
// Punctuation is dropped, so "12.345.678/0001-90" gives the 14 digits alone. The file header gives
// the number 14 positions and the batch header 15.
TValorCampo cnpjCpfCedente(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(cedente(c).CNPJCPF()).trimmed();
}
// The branch is filled with zeros on the right and cut from the right, unlike CNAB 400, which
// keeps the last five characters.
TValorCampo agencia(const TContextoRegistro &c)
{
    return zerosADireita(cedente(c).Agencia(), 5);
}
TValorCampo agenciaDigito(const TContextoRegistro &c)
{
    return umCaractere(cedente(c).AgenciaDigito);
}
TValorCampo conta(const TContextoRegistro &c)
{
    return cedente(c).Conta();
}
TValorCampo contaDigito(const TContextoRegistro &c)
{
    return umCaractere(cedente(c).ContaDigito);
}
// Stored by GerarRegistroHeader240 before the headers are built. It takes six positions in the
// file header and eight in the batch header.
TValorCampo numeroRemessa(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FNumeroRemessa);
}
// The credit date belongs to the whole boleto batch, not to a title, so it can be read from the
// headers, whose context has no title.
TValorCampo dataCredito(const TContextoRegistro &c)
{
    return c.Banco->Boleto().DataCreditoLanc;
}

// Only the positions this bank writes in its own way are listed; the gaps between rows, such as 72
// to 102, are left to the FEBRABAN layout of the record. The last row reserves everything from 172
// to 240.
const TCampoRegistro DiferencasHeaderArquivo[] = {
    {18, 1, TTipoCampo::Texto, nullptr, inscricaoCedente},
    {19, 14, TTipoCampo::Numero, nullptr, cnpjCpfCedente},
    {33, 20, TTipoCampo::Numero, nullptr, fontes::codigoCedente},
    {53, 5, TTipoCampo::Texto, nullptr, agencia},
    {58, 1, TTipoCampo::Texto, nullptr, agenciaDigito},
    {59, 12, TTipoCampo::Numero, nullptr, conta},
    {71, 1, TTipoCampo::Texto, nullptr, contaDigito},
    {103, 30, TTipoCampo::Texto, u"BANCO SAFRA S/A"},
    {158, 6, TTipoCampo::Numero, nullptr, numeroRemessa},
    {167, 5, TTipoCampo::Texto, u"01600"},
    {172, 69, TTipoCampo::Texto},
};

// The document is one position wider here than in the file header, 15 instead of 14, so the fields
// from the assignor's code to the account digit each start one position later. Rows cannot be
// copied between the two tables unchanged.
const TCampoRegistro DiferencasHeaderLote[] = {
    {18, 1, TTipoCampo::Texto, nullptr, inscricaoCedente},
    {19, 15, TTipoCampo::Numero, nullptr, cnpjCpfCedente},
    {34, 20, TTipoCampo::Numero, nullptr, fontes::codigoCedente},
    {54, 5, TTipoCampo::Texto, nullptr, agencia},
    {59, 1, TTipoCampo::Texto, nullptr, agenciaDigito},
    {60, 12, TTipoCampo::Numero, nullptr, conta},
    {72, 1, TTipoCampo::Texto, nullptr, contaDigito},
    {184, 8, TTipoCampo::Numero, nullptr, numeroRemessa},
    {200, 8, TTipoCampo::Data, u"ddmmyyyy", dataCredito},
};

// Plain text for the test in GerarRegistroTransacao240 that decides whether segments Q and R
// follow; ocorrencia gives the same code to the profile as the title's movement.
QString codigoOcorrencia(const TContextoRegistro &c)
{
    return c.Banco->TipoOcorrenciaToCodRemessa(titulo(c).OcorrenciaOriginal.Tipo);
}
TValorCampo ocorrencia(const TContextoRegistro &c)
{
    return codigoOcorrencia(c);
}
// The number goes out whole, without the nine-character cut of CNAB 400. It is used twice: at 38
// of segment P and at 213 of segment Q.
TValorCampo nossoNumero(const TContextoRegistro &c)
{
    return titulo(c).NossoNumero();
}
// A missing wallet becomes a blank and a longer one keeps its first character; the CNAB 400 detail
// refuses both.
TValorCampo carteira(const TContextoRegistro &c)
{
    return umCaractere(titulo(c).Carteira());
}
TValorCampo tipoCarteira(const TContextoRegistro &c)
{
    return QString::fromLatin1(cedente(c).TipoCarteira == TFscTipoCarteira::tctRegistrada ? "1" : "2");
}
TValorCampo tipoDocumento(const TContextoRegistro &c)
{
    return QString::fromLatin1(cedente(c).fTipoDocumento == 2 ? "2" : "1");
}
// Serves as both check and source: an empty result means the kind has no code, and
// GerarRegistroTransacao240 refuses the title on it before a record is built. A new kind needs a
// code here and a case in the switch there, or it would be counted as simple collection.
QString codigoCaracTitulo(TFscCaracTitulo carac)
{
    switch (carac) {
    case TFscCaracTitulo::tcSimples:
        return QStringLiteral("1");
    case TFscCaracTitulo::tcVinculada:
        return QStringLiteral("5");
    case TFscCaracTitulo::tcCaucionada:
        return QStringLiteral("3");
    case TFscCaracTitulo::tcDescontada:
        return QStringLiteral("4");
    default:
        return QString();
    }
}
TValorCampo caracTitulo(const TContextoRegistro &c)
{
    return codigoCaracTitulo(cedente(c).CaracTitulo);
}
// A title without a document number is identified by its bank number instead.
TValorCampo numeroDocumento(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return t.NumeroDocumento.isEmpty() ? t.NossoNumero() : t.NumeroDocumento;
}
const TCodigoExato EspeciesDoc240[] = {
    {"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
    {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"},
};
// The kind's code, or the kind itself when it is one of the codes; empty when neither.
QString codigoEspecie240(const QString &especie)
{
    // "DM" is translated to "02" in this first step. "12" is no kind in the table but is one of
    // its codes, so the loop below returns it as it is. "XX" fits neither and comes back empty,
    // which makes GerarRegistroTransacao240 refuse the title.
    const QString codigo = CodigoExato(EspeciesDoc240, especie, QString());
    if (!codigo.isEmpty())
        return codigo;
    for (const TCodigoExato &linha : EspeciesDoc240) {
        if (especie == QLatin1String(linha.Codigo))
            return especie;
    }
    return QString();
}
TValorCampo especie(const TContextoRegistro &c)
{
    return codigoEspecie240(titulo(c).EspecieDoc);
}
// Without interest the code is "3", whatever the title holds; with interest the title's own code
// wins, and "1" is the fallback. dataMora and valorMora test the same amount, so code, date and
// value at 118 to 141 agree.
QString codigoMoraSafra(const TFscTitulo &t)
{
    if (t.ValorMoraJuros <= 0)
        return QStringLiteral("3");
    return t.CodigoMora().isEmpty() ? QStringLiteral("1") : t.CodigoMora();
}
TValorCampo codigoMora(const TContextoRegistro &c)
{
    return codigoMoraSafra(titulo(c));
}
TValorCampo dataMora(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return t.ValorMoraJuros > 0 ? t.DataMoraJuros : TDateTime();
}
TValorCampo valorMora(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.ValorMoraJuros <= 0)
        return QString(15, u'0');
    // The code decides how the amount is written. With "2" the base bank's DefineValorMoraJuros
    // works out the 15 digits; with the others the title's amount goes out in hundredths, so 1.50
    // gives "000000000000150".
    if (codigoMoraSafra(t) == QLatin1String("2"))
        return c.Banco->DefineValorMoraJuros(15, t);
    return Centesimos(t.ValorMoraJuros, 15);
}
// An empty result marks a discount type without a code, on which GerarRegistroTransacao240 refuses
// the title.
QString codigoDescontoSafra(TFscTipoDesconto tipo)
{
    switch (tipo) {
    case TFscTipoDesconto::tdNaoConcederDesconto:
        return QStringLiteral("0");
    case TFscTipoDesconto::tdValorFixoAteDataInformada:
        return QStringLiteral("1");
    case TFscTipoDesconto::tdPercentualAteDataInformada:
        return QStringLiteral("2");
    default:
        return QString();
    }
}
TValorCampo codigoDesconto(const TContextoRegistro &c)
{
    return codigoDescontoSafra(titulo(c).TipoDesconto);
}
// The date goes out only with a positive discount; otherwise an unset date is passed, even if the
// title holds one.
TValorCampo dataDesconto(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return t.ValorDesconto > platform::Currency() ? t.DataDesconto : TDateTime();
}
// Both a protest date and a positive number of days are needed. The same test drives the
// instruction at 221 and the days at 222, which keeps the two fields consistent.
bool comProtesto(const TFscTitulo &t)
{
    return t.DataProtesto().value() != 0 && t.DiasDeProtesto() > 0;
}
// Relies on GerarRegistroTransacao240 having already set Instrucao1 by the protest rule; built
// earlier, segment P would carry the title's raw instruction.
TValorCampo instrucaoProtesto(const TContextoRegistro &c)
{
    return umCaractere(titulo(c).Instrucao1);
}
TValorCampo diasProtesto(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return comProtesto(t) ? AjustaNumero(QString::number(t.DiasDeProtesto()), 2) : QStringLiteral("00");
}
// Trimmed before the first character is taken, so " 1" gives "1" and a text of blanks gives a
// single blank.
TValorCampo instrucaoBaixa(const TContextoRegistro &c)
{
    return umCaractere(titulo(c).Instrucao2.trimmed());
}
// Counted from the due date: due on 10 May with a write-off date of 25 May gives 15. Without a
// write-off date the field is 0.
TValorCampo diasBaixa(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return std::int64_t(t.DataBaixa.value() > 0 ? DiasEntreDatas(t.Vencimento(), t.DataBaixa) : 0);
}

// Again only the differences from FEBRABAN. The branch appears twice, at 18 with the account and
// at 101, and both rows use the same source. The three fields for interest and the two for
// discount depend on each other through their sources and should be changed as groups.
const TCampoRegistro DiferencasP[] = {
    {18, 5, TTipoCampo::Texto, nullptr, agencia},
    {23, 1, TTipoCampo::Texto, nullptr, agenciaDigito},
    {24, 12, TTipoCampo::Numero, nullptr, conta},
    {36, 1, TTipoCampo::Texto, nullptr, contaDigito},
    {38, 20, TTipoCampo::Texto, nullptr, nossoNumero},
    {58, 1, TTipoCampo::Texto, nullptr, carteira},
    {59, 1, TTipoCampo::Texto, nullptr, tipoCarteira},
    {60, 1, TTipoCampo::Texto, nullptr, tipoDocumento},
    {61, 1, TTipoCampo::Texto, nullptr, caracTitulo},
    {62, 1, TTipoCampo::Texto, u"2"},
    {63, 15, TTipoCampo::Texto, nullptr, numeroDocumento},
    {101, 5, TTipoCampo::Texto, nullptr, agencia},
    {107, 2, TTipoCampo::Texto, nullptr, especie},
    {118, 1, TTipoCampo::Texto, nullptr, codigoMora},
    {119, 8, TTipoCampo::Data, u"ddmmyyyy", dataMora},
    {127, 15, TTipoCampo::Numero, nullptr, valorMora},
    {142, 1, TTipoCampo::Texto, nullptr, codigoDesconto},
    {143, 8, TTipoCampo::Data, u"ddmmyyyy", dataDesconto},
    {221, 1, TTipoCampo::Texto, nullptr, instrucaoProtesto},
    {222, 2, TTipoCampo::Texto, nullptr, diasProtesto},
    {224, 1, TTipoCampo::Texto, nullptr, instrucaoBaixa},
    {225, 3, TTipoCampo::Numero, nullptr, diasBaixa},
};

// Needs a context with a title, so the sources built on it cannot be used in headers or trailers.
const TFscSacado &sacado(const TContextoRegistro &c)
{
    return titulo(c).Sacado;
}
// Shared by payer and guarantor, so both are coded alike. Other kinds give "9", where CNAB 400
// writes "03".
QString codigoPessoa(TFscPessoa pessoa)
{
    switch (pessoa) {
    case TFscPessoa::pFisica:
        return QStringLiteral("1");
    case TFscPessoa::pJuridica:
        return QStringLiteral("2");
    default:
        return QStringLiteral("9");
    }
}
TValorCampo inscricaoSacado(const TContextoRegistro &c)
{
    return codigoPessoa(sacado(c).Pessoa);
}
TValorCampo nomeSacado(const TContextoRegistro &c)
{
    return sacado(c).NomeSacado.trimmed();
}
// Empty parts keep their separator: "Rua A", "10" and no complement give "Rua A 10 " with a blank
// at the end.
TValorCampo endereco(const TContextoRegistro &c)
{
    const TFscSacado &s = sacado(c);
    return QStringList{s.Logradouro, s.Numero, s.Complemento}.join(u' ');
}
// The document, not the kind of person, tells whether there is a guarantor: without one the code
// is "0", whatever Pessoa holds.
TValorCampo inscricaoAvalista(const TContextoRegistro &c)
{
    const TFscSacadoAvalista &a = sacado(c).SacadoAvalista;
    return a.CNPJCPF.isEmpty() ? QStringLiteral("0") : codigoPessoa(a.Pessoa);
}
// The guarantor's document by its digits, as every other document of the file.
TValorCampo cep(const TContextoRegistro &c)
{
    // Prefix and suffix are sized apart, 5 + 3: "12345-678" gives "12345678". When fewer than six
    // digits are present the suffix is empty, and AjustaNumero still brings it to three positions.
    const QString digitos = shared::ApenasNumeros(sacado(c).CEP);
    return AjustaNumero(digitos.left(5), 5) + AjustaNumero(digitos.mid(5, 3), 3);
}
// Segment Q from 154: the guarantor, the bank itself as correspondent, with its bank number.
const TAvalistaSegmentoQ AvalistaQ{{154, 1, TTipoCampo::Texto, nullptr, inscricaoAvalista},
                                   {155, 15, TTipoCampo::Numero, nullptr, fontes::cnpjCpfAvalista},
                                   {170, 40, TTipoCampo::Texto, nullptr, fontes::nomeAvalista},
                                   {210, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
                                   {213, 20, TTipoCampo::Texto, nullptr, nossoNumero}};

// The amount of the fine decides first: zero or less gives "0", whatever MultaValorFixo says.
// Above zero the flag picks "1" for a fixed value or "2" for a percentage, and multa writes the
// same PercentualMulta field in both cases.
TValorCampo codigoMulta(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.PercentualMulta <= 0)
        return QStringLiteral("0");
    return QString::fromLatin1(t.MultaValorFixo ? "1" : "2");
}
TValorCampo dataMulta(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return t.PercentualMulta > 0 ? t.DataMulta : TDateTime();
}
// Written in hundredths: 2.00 gives "000000000000200". Without a fine the 15 zeros go with code
// "0" and the unset date from dataMulta.
TValorCampo multa(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    return t.PercentualMulta > 0 ? Centesimos(t.PercentualMulta, 15) : QString(15, u'0');
}
TValorCampo mensagens(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.Mensagem.isEmpty())
        return QString();
    // Each line is sized to 40 so that the second starts at position 140 whatever the length of
    // the first. Only the first two lines are used, as they fill the 80 positions.
    return AjustaTexto(LinhaMensagem(t, 0), 40) + AjustaTexto(LinhaMensagem(t, 1), 40);
}

const TCampoRegistro DiferencasR[] = {
    {66, 1, TTipoCampo::Texto, nullptr, codigoMulta},
    {67, 8, TTipoCampo::Data, u"ddmmyyyy", dataMulta},
    {75, 15, TTipoCampo::Numero, nullptr, multa},
    {100, 80, TTipoCampo::Texto, nullptr, mensagens},
    {180, 61, TTipoCampo::Texto},
};

// FSequencia counts the segments written; the 2 adds the batch's own header and trailer. A
// registration (P, Q, R) and a write-off (P) make 4 segments, so the batch reports 6 records.
TValorCampo registrosLote(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FSequencia) + 2;
}
// Adds the file's header and trailer to the batch count: the same 4 segments give 8. The fixed 4
// holds for a file with a single batch.
TValorCampo registrosArquivo(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FSequencia) + 4;
}
// This and the sources down to vlrDescontada read the totals per collection kind, which
// GerarRegistroTransacao240 adds up and GerarRegistroHeader240 clears.
TValorCampo qtdSimples(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FQuantidadeCobrancaSimples);
}
TValorCampo vlrSimples(const TContextoRegistro &c)
{
    return safra(c).FValorCobrancaSimples;
}
TValorCampo qtdVinculada(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FQuantidadeCobrancaVinculada);
}
TValorCampo vlrVinculada(const TContextoRegistro &c)
{
    return safra(c).FValorCobrancaVinculada;
}
TValorCampo qtdCaucionada(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FQuantidadeCobrancaCaucionada);
}
TValorCampo vlrCaucionada(const TContextoRegistro &c)
{
    return safra(c).FValorCobrancaCaucionada;
}
TValorCampo qtdDescontada(const TContextoRegistro &c)
{
    return std::int64_t(safra(c).FQuantidadeCobrancaDescontada);
}
TValorCampo vlrDescontada(const TContextoRegistro &c)
{
    return safra(c).FValorCobrancaDescontada;
}

// Each kind takes 23 positions, a count of 6 and a value of 17, so the pairs start at 24, 47, 70
// and 93. The order is simple, linked, pledged, discounted, and a count must stay next to its own
// value.
const TCampoRegistro DiferencasTrailerLote[] = {
    {18, 6, TTipoCampo::Numero, nullptr, registrosLote}, {24, 6, TTipoCampo::Numero, nullptr, qtdSimples},
    {30, 17, TTipoCampo::Valor, nullptr, vlrSimples},    {47, 6, TTipoCampo::Numero, nullptr, qtdVinculada},
    {53, 17, TTipoCampo::Valor, nullptr, vlrVinculada},  {70, 6, TTipoCampo::Numero, nullptr, qtdCaucionada},
    {76, 17, TTipoCampo::Valor, nullptr, vlrCaucionada}, {93, 6, TTipoCampo::Numero, nullptr, qtdDescontada},
    {99, 17, TTipoCampo::Valor, nullptr, vlrDescontada},
};

const TCampoRegistro DiferencasTrailerArquivo[] = {
    {24, 6, TTipoCampo::Numero, nullptr, registrosArquivo},
    {30, 6, TTipoCampo::Texto, u"000000"},
};

// Unlike the CNAB 400 version it sets no sequence, since one call can produce several records;
// GerarRegistroTransacao240 fills Sequencia before each segment.
TContextoRegistro contexto(const TFscBancoClass &banco, const TFscTitulo *t = nullptr)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.Titulo = t;
    c.Agora = banco.Agora();
    return c;
}

// The bank's FEBRABAN frame (its code and the title's movement), its sources of segment Q's payer and
// what its headers, segments P and R and trailers write otherwise than FEBRABAN.
const TPerfilFebraban240 Perfil{
    {1, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    ocorrencia,
    {inscricaoSacado, nomeSacado, endereco, fontes::bairroSacadoAparado, cep, fontes::cidadeSacadoAparada},
    TCorpo240(TRegistro240::SegmentoP, DiferencasP),
    TCorpo240(TRegistro240::SegmentoR, DiferencasR),
    TCorpo240(TRegistro240::TrailerLote, DiferencasTrailerLote),
    TCorpo240(TRegistro240::TrailerArquivo, DiferencasTrailerArquivo),
    TCorpo240(TRegistro240::HeaderArquivo, DiferencasHeaderArquivo),
    TCorpo240(TRegistro240::HeaderLote, DiferencasHeaderLote),
    AvalistaQ};

} // namespace

QString TFscBancoSafra::GerarRegistroHeader240(int NumeroRemessa)
{
    // The number is stored and the counters cleared before the headers are built, because
    // numeroRemessa reads the stored number. The totals then have to survive until the trailers,
    // so this method must run once per file, before the first title.
    FNumeroRemessa = NumeroRemessa;
    FSequencia = 0;
    FQuantidadeCobrancaSimples = FQuantidadeCobrancaVinculada = 0;
    FQuantidadeCobrancaCaucionada = FQuantidadeCobrancaDescontada = 0;
    FValorCobrancaSimples = FValorCobrancaVinculada = platform::Currency();
    FValorCobrancaCaucionada = FValorCobrancaDescontada = platform::Currency();
    const TContextoRegistro c = contexto(*this);
    return shared::MaiusculasAscii(Cabecalhos240(Perfil, c));
}

QString TFscBancoSafra::GerarRegistroTransacao240(TFscTitulo &titulo)
{
    // The three checks come before any counter, sequence or instruction changes, so a refused
    // title leaves the running totals and the title itself untouched.
    if (codigoEspecie240(titulo.EspecieDoc).isEmpty())
        throw EFscBoleto(QStringLiteral("Espécie de documento informada incorretamente!"));
    const TFscCaracTitulo carac = Cedente().CaracTitulo;
    if (codigoCaracTitulo(carac).isEmpty())
        throw EFscBoleto(
            QStringLiteral("Título %1: a característica de cobrança do cedente não tem código no "
                           "arquivo de remessa do Banco Safra.")
                .arg(titulo.NumeroDocumento));
    if (codigoDescontoSafra(titulo.TipoDesconto).isEmpty())
        throw EFscBoleto(
            QStringLiteral("Título %1: o tipo de desconto não tem código no arquivo de remessa do "
                           "Banco Safra.")
                .arg(titulo.NumeroDocumento));

    // The kind was checked above, so the default branch is reached only by simple collection. One
    // title counts once here, however many segments it produces.
    switch (carac) {
    case TFscCaracTitulo::tcVinculada:
        ++FQuantidadeCobrancaVinculada;
        FValorCobrancaVinculada += titulo.ValorDocumento();
        break;
    case TFscCaracTitulo::tcCaucionada:
        ++FQuantidadeCobrancaCaucionada;
        FValorCobrancaCaucionada += titulo.ValorDocumento();
        break;
    case TFscCaracTitulo::tcDescontada:
        ++FQuantidadeCobrancaDescontada;
        FValorCobrancaDescontada += titulo.ValorDocumento();
        break;
    default:
        ++FQuantidadeCobrancaSimples;
        FValorCobrancaSimples += titulo.ValorDocumento();
        break;
    }

    // The protest rule sets the title's first instruction, which position 221 then carries.
    static const QStringList instrucoesProtesto = {QStringLiteral("1"), QStringLiteral("2"),
                                                   QStringLiteral("4"), QStringLiteral("5"),
                                                   QStringLiteral("8"), QStringLiteral("9")};
    // This changes the caller's title, not a copy. With a protest due, an instruction from the
    // list is kept, and any other is replaced by "1" for calendar days or "2" for other counts.
    // Without one it becomes "3", even if the title held a protest instruction.
    if (comProtesto(titulo)) {
        if (!instrucoesProtesto.contains(titulo.Instrucao1))
            titulo.Instrucao1 = titulo.TipoDiasProtesto() == TFscTipoDiasIntrucao::diCorridos
                                    ? QStringLiteral("1")
                                    : QStringLiteral("2");
    } else {
        titulo.Instrucao1 = QStringLiteral("3");
    }

    TContextoRegistro c = contexto(*this, &titulo);
    // Raised before use, so the first segment after the header is number 1. Numbering runs on
    // across titles: a registration takes 1 to 3 and the next title starts at 4.
    c.Sequencia = ++FSequencia;
    QString registros = SegmentoP240(Perfil, fontes::sequencia, c);
    // Payer, guarantor, fine and messages travel only with code "01"; other movements send segment
    // P alone. Each added segment takes its own number before it is built.
    if (codigoOcorrencia(c) == QLatin1String("01")) {
        c.Sequencia = ++FSequencia;
        // Line breaks go between segments and not after the last, so the caller gets one to three
        // records in one string and has to separate it from the next title.
        registros += QStringLiteral("\r\n") + SegmentoQ240(Perfil, fontes::sequencia, c);
        c.Sequencia = ++FSequencia;
        registros += QStringLiteral("\r\n") + SegmentoR240(Perfil, fontes::sequencia, c);
    }
    return registros;
}

// The argument is ignored: the trailers are filled from the counters of this object, so it must be
// called after the last title and before another header clears them.
QString TFscBancoSafra::GerarRegistroTrailler240(int)
{
    const TContextoRegistro c = contexto(*this);
    return Trailers240(Perfil, c);
}

} // namespace tavil::backoffice::boleto
