/*
 * Builds the protest remittance as finished 600-column lines, each field written by start position
 * and length into a TRegistroFixo. No state survives between calls, so the caller brings the
 * counts, the total and the line number and must keep the block in step with the titles it writes.
 * The header numbers itself 0001, while titles and trailer print the sequence they are given. Two
 * lookups translate species and occurrence codes, and a last function forms the file name.
 */
#include "backoffice/finance/bankfiles/cnab/cartorio_registros.h"

#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;

namespace {

// Accents replaced and upper case.
QString U(const QString &texto)
{
    return shared::TrocaAcentos(texto).toUpper();
}

QString Endereco(const QString &tipo, const QString &logradouro, const QString &numero)
{
    // Both separating blanks are added even when a part is empty, so an address without a type
    // starts with a blank.
    return L(U(tipo) + u' ' + U(logradouro) + u' ' + U(numero), 45);
}

QString Data8(const QDate &d)
{
    // A missing date has to become eight zeros, because toString on an invalid QDate returns an
    // empty string.
    return d.isValid() ? d.toString(u"ddMMyyyy"_s) : Zeros(8);
}

} // namespace

QString EspecieCartorio(const QString &codigo)
{
    // The order of this table is the mapping: code n reads entry n - 1, so "03" reads index 2,
    // "DMI". A new species needs the upper bound below raised with it.
    static const char16_t *const especies[] = {
        u"CH", u"DM", u"DMI", u"DS", u"DSI", u"DR", u"LC", u"NCC", u"NCE", u"NCI", u"NCR", u"NP", u"NPR",
        u"TM", u"TS", u"NS",  u"RC", u"FAT", u"ND", u"AP", u"ME",  u"PC",  u"NF",  u"DD",  u"CPR"};
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // The length test refuses "3" and "003", which toInt would accept as 3; the range test keeps
    // the index inside the 25 entries.
    if (!ok || codigo.trimmed().size() != 2 || n < 1 || n > 25)
        return u"OU"_s;
    return QString::fromUtf16(especies[n - 1]);
}

QString DescricaoOcorrenciaCartorio(const QString &tipo)
{
    static const struct
    {
        char16_t tipo;
        const char16_t *descricao;
    } tabela[] = {{u'1', u"Pago"},
                  {u'2', u"Protestado"},
                  {u'3', u"Retirado"},
                  {u'4', u"Sustado"},
                  {u'5', u"Devolvido pelo cartório - Sem custas"},
                  {u'6', u"Devolvido pelo cartório - Com custas"},
                  {u'7', u"Liquidação em Condicional"},
                  {u'8', u"Título aceito"},
                  {u'9', u"Edital"},
                  {u'A', u"Protesto do banco cancelado"},
                  {u'B', u"Protesto já efetuado"},
                  {u'C', u"Protesto por edital"},
                  {u'D', u"Retirada por edital"},
                  {u'E', u"Protesto de terceiro cancelado"},
                  {u'F', u"Desistência do protesto"},
                  {u'G', u"Sustado definitivo"},
                  {u'I', u"Emissão de 2ª Via"},
                  {u'J', u"Cancelamento já efetuado"},
                  {u'X', u"Cancelamento não efetuado"}};
    // The type is compared as it comes, neither trimmed nor upper-cased: "2 " and "a" both give an
    // empty string.
    if (tipo.size() != 1)
        return {};
    for (const auto &t : tabela)
        if (tipo[0] == QChar(t.tipo))
            return QString::fromUtf16(t.descricao);
    return {};
}

QString HeaderCartorio(const TApresentanteCartorio &a, const TBlocoCartorio &b, const QDate &data)
{
    TRegistroFixo r(600);
    r.campo(1, 1, u"0"_s).campo(2, 3, a.Codigo).campo(5, 40, L(U(a.Nome), 40)).campo(45, 8, Data8(data));
    r.campo(53, 3, u"BFO"_s)
        .campo(56, 3, u"SDT"_s)
        .campo(59, 3, u"TPR"_s)
        .campo(62, 6, F(b.NumeroRemessa, 6));
    r.campo(68, 4, F(b.Titulos, 4)).campo(72, 4, F(b.Titulos, 4)).campo(76, 4, F(b.PorIndicacao, 4));
    // The last count is derived, so PorIndicacao must not exceed Titulos. Ten titles with four by
    // indication write 10, 10, 4 and 6.
    r.campo(80, 4, F(b.Titulos - b.PorIndicacao, 4)).campo(84, 6, Brancos(6)).campo(90, 3, u"043"_s);
    r.campo(93, 7, L(b.Comarca.toUpper(), 7)).campo(100, 497, Brancos(497)).campo(597, 4, u"0001"_s);
    return r.linha();
}

QString TituloCartorio(const TApresentanteCartorio &a, const TTituloCartorio &t, int sequencia)
{
    // Punctuation is dropped first because the length decides the identification type below: 14
    // digits give "001", any other length, even none, gives "002".
    const QString identificacao = Digitos(t.IdentificacaoDevedor);
    TRegistroFixo r(600);
    r.campo(1, 1, u"1"_s).campo(2, 3, a.Codigo).campo(5, 15, L(Digitos(a.CodConta), 15));
    r.campo(20, 45, L(U(a.Nome), 45)).campo(65, 45, L(U(a.Nome), 45)).campo(110, 14, Digitos(a.Cnpj));
    r.campo(124, 45, Endereco(a.EndTipo, a.EndLograd, a.EndNumero)).campo(169, 8, L(Digitos(a.Cep), 8));
    r.campo(177, 20, L(U(a.Cidade.left(20)), 20)).campo(197, 2, L(a.Uf.toUpper(), 2));
    // The cut to the last 15 characters comes before the trim, so a longer number loses its
    // leading characters.
    r.campo(199, 15, L(t.NossoNum.right(15).trimmed().toUpper(), 15))
        .campo(214, 3, L(EspecieCartorio(t.Especie), 3));
    r.campo(217, 11, L(t.Documento.toUpper(), 11))
        .campo(228, 8, Data8(t.DtEmissao))
        .campo(236, 8, Data8(t.DtVencto));
    r.campo(244, 3, u"001"_s).campo(247, 14, Z(QString::number(Centavos(t.Valor)), 14));
    r.campo(261, 14, Z(QString::number(Centavos(t.Valor)), 14))
        .campo(275, 20, L(U(t.PracaProtesto.left(20)), 20));
    r.campo(295, 1, u" "_s).campo(296, 1, L(t.Aceite, 1)).campo(297, 1, u"1"_s);
    r.campo(298, 45, L(U(t.NomeDevedor.left(40)), 45))
        .campo(343, 3, identificacao.size() == 14 ? u"001"_s : u"002"_s);
    r.campo(346, 14, Z(identificacao, 14)).campo(360, 11, L(t.DocumentoDevedor.toUpper(), 11));
    r.campo(371, 45, Endereco(t.EndTipo, t.EndLograd, t.EndNumero)).campo(416, 8, L(Digitos(t.Cep), 8));
    r.campo(424, 20, L(U(t.Cidade.left(20)), 20)).campo(444, 2, L(t.Uf.toUpper(), 2)).campo(446, 2, u"00"_s);
    r.campo(448, 10, Brancos(10)).campo(458, 1, u" "_s).campo(459, 8, Zeros(8)).campo(467, 10, Zeros(10));
    r.campo(477, 1, u"D"_s)
        .campo(478, 8, Zeros(8))
        .campo(486, 2, Brancos(2))
        .campo(488, 20, L(U(t.Bairro), 20));
    r.campo(508, 10, Zeros(10)).campo(518, 6, Zeros(6)).campo(524, 10, Zeros(10)).campo(534, 5, Zeros(5));
    r.campo(539, 15, Zeros(15)).campo(554, 3, Zeros(3)).campo(557, 1, u" "_s).campo(558, 8, Brancos(8));
    r.campo(566, 1, u" "_s).campo(567, 1, u" "_s).campo(568, 10, Zeros(10)).campo(578, 19, Brancos(19));
    r.campo(597, 4, F(sequencia, 4));
    return r.linha();
}

QString TrailerCartorio(const TApresentanteCartorio &a, const TBlocoCartorio &b, const QDate &data,
                        int sequencia)
{
    TRegistroFixo r(600);
    r.campo(1, 1, u"9"_s).campo(2, 3, a.Codigo).campo(5, 40, L(U(a.Nome), 40)).campo(45, 8, Data8(data));
    // Three times the title count equals the sum of the header's four counts: 10 + 10 + 4 + 6 = 30
    // for ten titles. Changing those header fields means changing this factor.
    r.campo(53, 5, F(3 * b.Titulos, 5)).campo(58, 18, Z(QString::number(Centavos(b.Total)), 18));
    r.campo(76, 521, Brancos(521)).campo(597, 4, F(sequencia, 4));
    return r.linha();
}

QString NomeArquivoCartorio(const QString &apresentante, const QDate &data, int geracaoDoDia)
{
    // The generation fills a single character, so 0 and 10 are refused alike and the caller must
    // test for an empty name. Presenter "123" on 5 March 2024, generation 2, gives "B1230503.242".
    if (geracaoDoDia < 1 || geracaoDoDia > 9)
        return {};
    return u"B"_s + apresentante + data.toString(u"ddMM"_s) + u'.' + data.toString(u"yy"_s) +
           QString::number(geracaoDoDia);
}

} // namespace tavil::backoffice::bankfiles
