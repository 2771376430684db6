/*
 * Renders wallet, issuer, titles and payers into 400-column lines, with one class for each bank
 * over the common base TLayoutCnab400. Every class writes its opening line as number 000001, and
 * titulo then raises the inherited m_sequencia before building a line, so that the numbers run on
 * without gaps. Movimento supplies the movement code: Itaú uses it to choose between two kinds of
 * detail, the others print it in a single detail. Santander also gathers a count and a total,
 * which its closing line reports. LayoutCnab400 at the end chooses the class, or passes on to a
 * layout built elsewhere.
 */
#include "backoffice/finance/bankfiles/cnab/layout_cnab400.h"
#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_normalization.h"

// The 400-column layouts of Itaú, Santander, Bradesco and Banco do Nordeste.
namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;

namespace {

// The wallet's branch and account without their last two characters and without "-".
QString SemDigito(const QString &texto, int n)
{
    // Two characters are taken off on the assumption that the text ends in "-" and one digit:
    // "1234-5" becomes "1234", whereas "12345" would become "123". The qMin is needed because
    // chopped must not be asked for more characters than the text has.
    return Z(texto.chopped(qMin<qsizetype>(2, texto.size())).remove(u'-'), n);
}

class TItau400 final : public TLayoutCnab400
{
public:
    TItau400(const TCarteiraRemessa &w, const TEmitenteRemessa &e, const TDatasRemessa &d,
             const TParametrosRemessa &p)
        : TLayoutCnab400(w, e, d, p, {u"ITAU"_s, u"ITAÚ="_s, d.Local})
    {
    }
    bool enderecoCobranca() const override { return true; }

    QStringList abre() override
    {
        TRegistroFixo r(400);
        r.campo(1, 26, Abertura400()).campo(27, 4, Agencia()).campo(31, 2, u"00"_s).campo(33, 5, Conta());
        r.campo(38, 1, Dac()).campo(39, 8, Brancos(8)).campo(47, 30, L(e.Nome.toUpper(), 30));
        r.campo(77, 3, u"341"_s).campo(80, 15, w.Nome.toUpper().left(15)).campo(95, 6, Ddmmyy(d.Local));
        r.campo(101, 294, Brancos(294)).campo(395, 6, u"000001"_s);
        return {r.linha()};
    }

    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        // The number is raised before the detail is built, since Entrada and Baixa print it
        // through Sequencia.
        ++m_sequencia;
        // The second argument is this bank's write-off code. The comparison below relies on it, so
        // both literals must change together.
        const QString movimento = Movimento(t, u"34"_s);
        QStringList linhas{LinhaDetalhe(movimento == u"34" ? Baixa(t) : Entrada(t, s))};
        // A wallet with a fine adds a second line, type "22", right after the title's own. It
        // takes its own number, so one title may use 2 and 3 and the next begins at 4. The first
        // line is already finished when the number moves again.
        if (!w.Multa.isZero()) {
            ++m_sequencia;
            TRegistroFixo r(400);
            // The fine's date is the due date plus the days of grace: due on 10 March with 5 days
            // gives 15 March.
            r.campo(1, 2, u"22"_s).campo(3, 8, Ddmmyyyy(t.DtVencto.addDays(p.DiasCarencia)));
            r.campo(11, 1, u"0"_s).campo(12, 12, CampoMulta(w)).campo(24, 371, Brancos(371));
            r.campo(395, 6, Sequencia());
            linhas << LinhaDetalhe(r.linha());
        }
        return linhas;
    }

private:
    QString Agencia() const { return Digitos(w.Agencia).left(4) + u"0000"_s; }
    QString Conta() const { return Digitos(w.Conta).left(5) + u"0000"_s; }
    // The digit is taken over the padded texts. In the usual modulo 10 with weights alternating
    // between 2 and 1, zeros add nothing and a run of four keeps the weights on the same digits.
    // Branch "1234" and account "56789" thus give the same digit as "123456789".
    QString Dac() const { return shared::DigitoModulo10(Agencia() + Conta()); }

    // Positions 1 to 107, the same in both details but for the wallet.
    void Inicio(TRegistroFixo &r, const TTituloRemessa &t, const QString &carteira) const
    {
        r.campo(1, 3, u"102"_s).campo(4, 14, Digitos(e.Cnpj)).campo(18, 4, Agencia()).campo(22, 2, u"00"_s);
        r.campo(24, 5, Conta()).campo(29, 1, Dac()).campo(30, 4, Brancos(4)).campo(34, 4, u"0000"_s);
        // The whole number goes into the 25-column field, while the 8-column one skips its first
        // three characters: "10912345678" gives "12345678". A number stored without such a prefix
        // would lose real digits here.
        r.campo(38, 25, L(t.NossoNum, 25)).campo(63, 8, Z(t.NossoNum.mid(3, 8), 8)).campo(71, 13, Zeros(13));
        // Column 108 is filled here as well, so both details go on from 109.
        r.campo(84, 3, carteira).campo(87, 21, Brancos(21)).campo(108, 1, u"I"_s);
    }

    QString Entrada(const TTituloRemessa &t, const TSacadoRemessa &s) const
    {
        const QString ocorrencia = w.CodOcorrencia.trimmed();
        const int dias = w.ProtestoDias.value_or(0);
        // The order of these tests sets the priority. Occurrence "66" blanks the second
        // instruction and "34" makes it "17", whatever the protest days. Days above zero come
        // before occurrence "10", so "10" with 5 days gives "34" and without days gives "10".
        // Anything else keeps "31".
        QString instrucao2 = u"31"_s;
        if (ocorrencia == u"66")
            instrucao2 = Brancos(2);
        else if (ocorrencia == u"34")
            instrucao2 = u"17"_s;
        else if (dias > 0)
            instrucao2 = u"34"_s;
        else if (ocorrencia == u"10")
            instrucao2 = u"10"_s;
        QString tipo, documento;
        // Both strings are filled by this call, so it has to come before the payer fields are
        // written.
        InscricaoSacado(s, tipo, documento);
        TRegistroFixo r(400);
        Inicio(r, t, w.Carteira.trimmed());
        r.campo(109, 2, u"01"_s).campo(111, 10, R(t.Documento, 10)).campo(121, 6, Ddmmyy(t.DtVencto));
        r.campo(127, 13, ValorCentavos(t.Valor)).campo(140, 3, u"341"_s).campo(143, 5, u"00000"_s);
        r.campo(148, 2, u"01"_s).campo(150, 1, u"A"_s).campo(151, 6, Ddmmyy(t.DtEmissao));
        // An empty occurrence falls back to "17" as the first instruction; otherwise the trimmed
        // wallet value is printed as it is.
        r.campo(157, 2, ocorrencia.isEmpty() ? u"17"_s : ocorrencia).campo(159, 2, instrucao2);
        r.campo(161, 13, JurosDia(t.Valor, w.Juros))
            .campo(174, 6, Ddmmyy(t.DtEmissao))
            .campo(180, 39, Zeros(39));
        r.campo(219, 2, tipo).campo(221, 14, Z(documento, 14)).campo(235, 30, L(s.Nome.trimmed(), 30));
        r.campo(265, 10, Brancos(10)).campo(275, 40, L(EnderecoSacado(s), 40));
        r.campo(315, 12, L(s.EndBairro.trimmed(), 12)).campo(327, 8, CepOito(s.EndCep));
        r.campo(335, 15, L(s.Cidade.trimmed(), 15))
            .campo(350, 2, L(s.Uf.trimmed(), 2))
            .campo(352, 34, Brancos(34));
        r.campo(386, 6, Ddmmyy(t.DtVencto)).campo(392, 2, TextoDiasProtesto(w)).campo(394, 1, u" "_s);
        r.campo(395, 6, Sequencia());
        return r.linha();
    }

    QString Baixa(const TTituloRemessa &t) const
    {
        TRegistroFixo r(400);
        // A write-off uses wallet "109" in place of the configured one. The fields written by
        // Inicio identify the title, and the rest of the line is the movement code, zeros, blanks
        // and the line number.
        Inicio(r, t, u"109"_s);
        r.campo(109, 2, u"34"_s)
            .campo(111, 10, Brancos(10))
            .campo(121, 6, Zeros(6))
            .campo(127, 13, Zeros(13));
        r.campo(140, 3, u"000"_s).campo(143, 5, Zeros(5)).campo(148, 3, Brancos(3)).campo(151, 6, Zeros(6));
        r.campo(157, 4, Brancos(4))
            .campo(161, 13, Zeros(13))
            .campo(174, 6, Zeros(6))
            .campo(180, 39, Zeros(39));
        r.campo(219, 2, u"00"_s)
            .campo(221, 14, Zeros(14))
            .campo(235, 92, Brancos(92))
            .campo(327, 8, Zeros(8));
        r.campo(335, 17, Brancos(17))
            .campo(352, 34, Brancos(34))
            .campo(386, 6, Zeros(6))
            .campo(392, 2, u"00"_s);
        r.campo(394, 1, u" "_s).campo(395, 6, Sequencia());
        return r.linha();
    }
};

class TSantander400 final : public TLayoutCnab400
{
public:
    TSantander400(const TCarteiraRemessa &w, const TEmitenteRemessa &e, const TDatasRemessa &d,
                  const TParametrosRemessa &p)
        : TLayoutCnab400(w, e, d, p, {u"SANTANDER"_s, u"SANTANDER="_s, d.Local})
    {
    }

    QStringList abre() override
    {
        TRegistroFixo r(400);
        r.campo(1, 26, Abertura400())
            .campo(27, 20, Z(w.CodTransmissao, 20))
            .campo(47, 30, L(e.Nome.toUpper(), 30));
        r.campo(77, 3, u"033"_s).campo(80, 15, u"SANTANDER      "_s).campo(95, 6, Ddmmyy(d.Servidor));
        r.campo(101, 16, Zeros(16)).campo(117, 275, Brancos(275)).campo(392, 3, u"000"_s);
        r.campo(395, 6, u"000001"_s);
        return {r.linha()};
    }

    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        ++m_sequencia;
        // This counts titles, not lines, for the closing record, and every call adds one whatever
        // its movement code.
        ++m_titulos;
        const QString movimento = Movimento(t, u"02"_s);
        const QString protesto = TextoDiasProtesto(w);
        // The two-character text decides the instructions, with "00" standing for no protest.
        // Protest days give "06" followed by "00"; none gives "04" followed by "07".
        const QString instrucao1 = protesto != u"00" ? u"06"_s : u"04"_s;
        const QString multa = CampoMulta(w);
        const QString empresa = Digitos(e.Cnpj).size() == 14 ? u"2"_s : u"1"_s;
        const QString conta = Digitos(w.Conta);
        QString tipo, documento;
        InscricaoSacado(s, tipo, documento);
        TRegistroFixo r(400);
        r.campo(1, 2, u"10"_s).campo(3, 1, empresa).campo(4, 14, Z(Digitos(e.Cnpj), 14));
        r.campo(18, 4, Z(Digitos(w.Agencia.left(4)), 4)).campo(22, 8, Z(Digitos(w.CodCedente), 8));
        r.campo(30, 8, ZR(conta, 8)).campo(38, 25, L(t.Documento, 25)).campo(63, 8, Z(t.NossoNum, 8));
        // The flag is "4" only when the fine's digits form a number above zero; toLongLong returns
        // 0 for text that is not a number, which leaves "0". The next field takes the last four of
        // those digits.
        r.campo(71, 6, Zeros(6)).campo(77, 1, u" "_s).campo(78, 1, multa.toLongLong() > 0 ? u"4"_s : u"0"_s);
        r.campo(79, 4, multa.right(4))
            .campo(83, 2, u"00"_s)
            .campo(85, 13, Zeros(13))
            .campo(98, 4, Brancos(4));
        r.campo(102, 6, Zeros(6))
            .campo(108, 1, u"5"_s)
            .campo(109, 2, movimento)
            .campo(111, 10, L(t.Documento, 10));
        r.campo(121, 6, Ddmmyy(t.DtVencto)).campo(127, 13, ValorCentavos(t.Valor)).campo(140, 3, u"033"_s);
        r.campo(143, 5, Zeros(5))
            .campo(148, 2, u"01"_s)
            .campo(150, 1, u"N"_s)
            .campo(151, 6, Ddmmyy(t.DtEmissao));
        r.campo(157, 2, instrucao1).campo(159, 2, instrucao1 == u"06" ? u"00"_s : u"07"_s);
        r.campo(161, 13, JurosDia(t.Valor, w.Juros)).campo(174, 6, Zeros(6)).campo(180, 39, Zeros(39));
        r.campo(219, 2, tipo).campo(221, 14, Z(documento, 14)).campo(235, 40, L(s.Nome.trimmed(), 40));
        r.campo(275, 40, L(EnderecoSacado(s), 40)).campo(315, 12, L(s.EndBairro.trimmed(), 12));
        r.campo(327, 8, CepOito(s.EndCep)).campo(335, 15, L(s.Cidade.trimmed(), 15));
        r.campo(350, 2, L(s.Uf.trimmed(), 2)).campo(352, 31, Brancos(31)).campo(383, 1, u"I"_s);
        // The last two digits of the account stand here, apart from the 8-column account field
        // near the start of the line.
        r.campo(384, 2, conta.right(2))
            .campo(386, 6, Brancos(6))
            .campo(392, 2, protesto)
            .campo(394, 1, u" "_s);
        r.campo(395, 6, Sequencia());
        // Each title's value is added once, so that the total in fecha agrees with the count
        // beside it.
        m_total += t.Valor;
        return {LinhaDetalhe(r.linha())};
    }

    QStringList fecha() override
    {
        // The closing line takes the next number after the last detail, so fecha must be called
        // once and after all titles.
        ++m_sequencia;
        TRegistroFixo r(400);
        r.campo(1, 1, u"9"_s).campo(2, 6, F(m_titulos, 6)).campo(8, 13, ValorCentavos(m_total));
        r.campo(21, 374, Zeros(374)).campo(395, 6, Sequencia());
        return {r.linha()};
    }

private:
    int m_titulos = 0;
    platform::Currency m_total;
};

// Bradesco and Banco do Nordeste write the payer's street line with the district and the CEP in two parts.
QString EnderecoComBairro(const TSacadoRemessa &s)
{
    // The outer trim removes the joining blank when either part is missing. Street and district
    // then share one 40-column field, which is why the callers fill the twelve columns after it
    // with blanks.
    return (EnderecoSacado(s) + u' ' + s.EndBairro.trimmed()).trimmed();
}

class TBradesco400 final : public TLayoutCnab400
{
public:
    TBradesco400(const TCarteiraRemessa &w, const TEmitenteRemessa &e, const TDatasRemessa &d,
                 const TParametrosRemessa &p)
        : TLayoutCnab400(w, e, d, p, {u"BRADESCO"_s, u"BRADESCO="_s, d.Servidor})
    {
    }
    bool enderecoCobranca() const override { return true; }
    bool avancaNumeroRemessa() const override { return true; }
    QString nomeArquivo(const TArquivoExiste &existe) const override
    {
        // On 5 March the two candidate names are "CB050301.REM" and "CB0503.bak", handed over with
        // the test for existing files.
        const QString raiz = u"CB"_s + d.Servidor.toString(u"ddMM"_s);
        return NomeLivre(raiz + u"01.REM"_s, raiz + u".bak"_s, existe);
    }

    QStringList abre() override
    {
        TRegistroFixo r(400);
        r.campo(1, 26, Abertura400()).campo(27, 20, Z(w.Convenio, 20)).campo(47, 30, L(e.Nome, 30));
        r.campo(77, 3, u"237"_s).campo(80, 15, u"BRADESCO       "_s).campo(95, 6, Ddmmyy(d.Servidor));
        // One above the stored number is written, in line with avancaNumeroRemessa returning true:
        // a stored 7 goes out as 8.
        r.campo(101, 8, Brancos(8)).campo(109, 2, u"MX"_s).campo(111, 7, F(w.NumRemessa + 1, 7));
        r.campo(118, 277, Brancos(277)).campo(395, 6, u"000001"_s);
        return {r.linha()};
    }

    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        ++m_sequencia;
        const QString movimento = Movimento(t, u"02"_s);
        const int dias = w.ProtestoDias.value_or(0);
        const QString nosso = F(Digitos(t.NossoNum), 11);
        // The check digit covers the wallet in two columns together with the number in eleven, and
        // is printed right after the number, in column 82. A change to either width would change
        // the digit.
        const QString digito =
            DigitoNossoNumeroBradesco(F(Digitos(w.Carteira), 2), F(Digitos(t.NossoNum.left(11)), 11));
        QString tipo, documento;
        InscricaoSacado(s, tipo, documento);
        const QString cep = CepOito(s.EndCep);
        TRegistroFixo r(400);
        r.campo(1, 21, u"100000000000000000000"_s)
            .campo(22, 3, Z(w.Carteira, 3))
            .campo(25, 5, SemDigito(w.Agencia, 5));
        // The account is split in two: "12345-6" gives "12345" here and its last character, "6",
        // in column 37.
        r.campo(30, 7, SemDigito(w.Conta, 7))
            .campo(37, 1, w.Conta.right(1))
            .campo(38, 25, R(t.Documento, 25));
        // With a fine the five columns are "2" and the last four characters of the fine field;
        // without one they are all zeros.
        r.campo(63, 3, u"000"_s).campo(66, 5, w.Multa.isZero() ? Zeros(5) : u"2"_s + CampoMulta(w).right(4));
        r.campo(71, 11, nosso).campo(82, 1, digito).campo(83, 10, Zeros(10)).campo(93, 1, u"2"_s);
        r.campo(94, 1, u"N"_s).campo(95, 11, Brancos(11)).campo(106, 1, u"2"_s).campo(107, 2, Brancos(2));
        r.campo(109, 2, movimento).campo(111, 10, L(shared::NormalizaTextoArquivo(t.Documento), 10));
        r.campo(121, 6, Ddmmyy(t.DtVencto)).campo(127, 13, ValorCentavos(t.Valor)).campo(140, 3, u"000"_s);
        r.campo(143, 5, Zeros(5))
            .campo(148, 2, u"01"_s)
            .campo(150, 1, u"N"_s)
            .campo(151, 6, Ddmmyy(t.DtEmissao));
        // Both fields hang on the same test, so the instruction "06" never goes out without its
        // days. A wallet with no days set counts as zero and writes "00" twice.
        r.campo(157, 2, dias != 0 ? u"06"_s : u"00"_s)
            .campo(159, 2, dias != 0 ? TextoDiasProtesto(w) : u"00"_s);
        r.campo(161, 13, JurosDia(t.Valor, w.Juros, 30)).campo(174, 6, Zeros(6)).campo(180, 39, Zeros(39));
        r.campo(219, 2, tipo).campo(221, 14, F(documento, 14)).campo(235, 40, L(s.Nome.trimmed(), 40));
        // The postal code is cut into five and three digits: "01310100" gives "01310" here and
        // "100" in the next field.
        r.campo(275, 40, L(EnderecoComBairro(s), 40)).campo(315, 12, Brancos(12)).campo(327, 5, cep.left(5));
        r.campo(332, 3, cep.mid(5, 3)).campo(335, 60, Brancos(60)).campo(395, 6, Sequencia());
        return {LinhaDetalhe(r.linha())};
    }
};

class TNordeste400 final : public TLayoutCnab400
{
public:
    TNordeste400(const TCarteiraRemessa &w, const TEmitenteRemessa &e, const TDatasRemessa &d,
                 const TParametrosRemessa &p)
        : TLayoutCnab400(w, e, d, p, {u"BNB"_s, u"BNB="_s, d.Servidor})
    {
    }
    bool enderecoCobranca() const override { return true; }

    QStringList abre() override
    {
        TRegistroFixo r(400);
        r.campo(1, 26, Abertura400())
            .campo(27, 4, Z(w.Agencia, 4))
            .campo(31, 2, u"00"_s)
            .campo(33, 8, Cedente());
        r.campo(41, 6, Brancos(6)).campo(47, 30, L(e.Nome, 30)).campo(77, 3, u"004"_s);
        r.campo(80, 15, u"B.DO NORDESTE  "_s).campo(95, 6, Ddmmyy(d.Servidor)).campo(101, 3, u"000"_s);
        r.campo(104, 291, Brancos(291)).campo(395, 6, u"000001"_s);
        return {r.linha()};
    }

    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        ++m_sequencia;
        const QString movimento = Movimento(t, u"02"_s);
        const qint64 multa = w.Multa.units();
        const int dias = w.ProtestoDias.value_or(0);
        QString tipo, documento;
        InscricaoSacado(s, tipo, documento);
        const QString cep = CepOito(s.EndCep);
        TRegistroFixo r(400);
        r.campo(1, 1, u"1"_s).campo(2, 16, Brancos(16)).campo(18, 4, Z(w.Agencia, 4)).campo(22, 2, u"00"_s);
        r.campo(24, 8, Cedente()).campo(32, 2, multa > 0 ? F(multa, 2) : u"00"_s).campo(34, 29, Brancos(29));
        r.campo(63, 8, F(Digitos(t.NossoNum), 8)).campo(71, 29, Zeros(29)).campo(100, 8, Brancos(8));
        r.campo(108, 1, u"4"_s).campo(109, 2, movimento).campo(111, 10, R(t.Documento, 10));
        r.campo(121, 6, Ddmmyy(t.DtVencto)).campo(127, 13, ValorCentavos(t.Valor)).campo(140, 3, u"000"_s);
        r.campo(143, 4, u"0000"_s).campo(147, 1, u" "_s).campo(148, 2, u"01"_s);
        // Only "S", after trimming, gives "A"; an empty or any other value gives "B".
        r.campo(150, 1, w.Aceite.trimmed() == u"S" ? u"A"_s : u"B"_s).campo(151, 6, Ddmmyy(t.DtEmissao));
        // The wallet's interest is written as an amount of its own, unlike the other classes here,
        // which work it out from the title's value through JurosDia.
        r.campo(157, 4, u"0005"_s).campo(161, 13, ValorCentavos(w.Juros)).campo(174, 6, Zeros(6));
        r.campo(180, 39, Zeros(39)).campo(219, 2, tipo).campo(221, 14, F(documento, 14));
        r.campo(235, 40, L(s.Nome.trimmed(), 40)).campo(275, 40, L(EnderecoComBairro(s), 40));
        r.campo(315, 12, Brancos(12)).campo(327, 5, cep.left(5)).campo(332, 3, cep.mid(5, 3));
        r.campo(335, 15, L(s.Cidade.trimmed(), 15))
            .campo(350, 2, L(s.Uf.trimmed(), 2))
            .campo(352, 40, Brancos(40));
        // Zero, negative or missing days are written as "99"; 5 days go out as a two-column 5.
        r.campo(392, 2, dias > 0 ? F(dias, 2) : u"99"_s).campo(394, 1, u"0"_s).campo(395, 6, Sequencia());
        return {LinhaDetalhe(r.linha())};
    }

private:
    // The hyphen is removed before the cut, so it does not use up one of the eight places:
    // "1234-56789" gives "12345678". The copy is needed because remove changes the string it works
    // on.
    QString Cedente() const { return Z(QString(w.CodCedente).remove(u'-').left(8), 8); }
};

} // namespace

std::unique_ptr<TLayoutRemessa> LayoutCnab400(TLayout400 layout, const TCarteiraRemessa &w,
                                              const TEmitenteRemessa &e, const TDatasRemessa &d,
                                              const TParametrosRemessa &p)
{
    // There is no default branch: Nenhum, or a value without a case, reaches the nullptr at the
    // end, which callers have to test for.
    switch (layout) {
    case TLayout400::Itau:
        return std::make_unique<TItau400>(w, e, d, p);
    case TLayout400::BancoBrasil:
        return LayoutBancoBrasil400(w, e, d, p);
    case TLayout400::Santander:
        return std::make_unique<TSantander400>(w, e, d, p);
    case TLayout400::Caixa240:
        // This layout takes no parameters and keeps references to wallet and issuer, so both must
        // stay alive as long as the returned object.
        return LayoutCaixa240(w, e, d);
    case TLayout400::Caixa400:
        return LayoutCaixa400(w, e, d, p);
    case TLayout400::Bradesco:
        return std::make_unique<TBradesco400>(w, e, d, p);
    case TLayout400::Nordeste:
        return std::make_unique<TNordeste400>(w, e, d, p);
    case TLayout400::Nenhum:
        break;
    }
    return nullptr;
}

} // namespace tavil::backoffice::bankfiles
