/*
 * Builds the 400-column remittance records of two banks, each as a subclass of TLayoutCnab400
 * reached through a factory function at the end. abre(), titulo() for each title and fecha() must
 * run in that order, because they share m_sequencia: the header is record 1 and each later record
 * raises the counter before it is written. titulo() also sets, through Movimento(), the action
 * that acao() reports, so acao() speaks for the last title only. The campo(start, width, text)
 * ranges of a record join up from column 1 to 400, so a change to one width must be made good in
 * its neighbours.
 */
#include "backoffice/finance/bankfiles/cnab/layout_cnab400.h"
#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/dates.h"
#include "shared/routines/text/text_normalization.h"

// The 400-column layouts of CAIXA (wallet "SIGCB SR") and Banco do Brasil (agreements of six and seven
// digits).
namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using platform::Currency;

namespace {

// A write-off request goes out as "02" and its request is removed; the file advances NUM_REMESSA (its header
// carries the next number).
class TCaixa400 final : public TLayoutCnab400
{
public:
    TCaixa400(const TCarteiraRemessa &w, const TEmitenteRemessa &e, const TDatasRemessa &d,
              const TParametrosRemessa &p)
        : TLayoutCnab400(w, e, d, p, {u"CEF"_s, u"CEF="_s, d.Servidor})
    {
    }
    bool avancaNumeroRemessa() const override { return true; }
    QString nomeArquivo(const TArquivoExiste &existe) const override
    {
        return NomeArquivoCaixa(d.Servidor, w.Carteira, existe);
    }

    QStringList abre() override
    {
        // The counter is left alone here: its starting value of 1 already stands for this record,
        // hence the literal "000001" in the last six columns.
        TRegistroFixo r(400);
        r.campo(1, 26, Abertura400()).campo(27, 5, Agencia()).campo(32, 11, Conta()).campo(43, 4, Brancos(4));
        r.campo(47, 30, L(e.Nome.toUpper(), 30)).campo(77, 3, u"104"_s).campo(80, 15, u"C ECON FEDERAL "_s);
        r.campo(95, 6, Ddmmyy(d.Servidor))
            .campo(101, 289, Brancos(289))
            .campo(390, 5, F(w.NumRemessa + 1, 5));
        r.campo(395, 6, u"000001"_s);
        return {r.linha()};
    }

    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        ++m_sequencia;
        // The call is also needed for its side effect, the action stored for acao(). IdStatus 11
        // gives "02" and Baixa; another status gives "01" and Entrada.
        const QString movimento = Movimento(t, u"02"_s);
        QString tipo, documento;
        InscricaoSacado(s, tipo, documento);
        // This adjusted day goes to column 352, while column 121 keeps the due date as it stands.
        const QDate dataMulta =
            shared::AjustaDiaUtil(u"POSTERIOR"_s, platform::TDateTime::fromDate(t.DtVencto)).date();
        // The title's value with the fine added, not the fine alone: 200.00 with a PercMulta of 2
        // gives 204.00, and a PercMulta of zero leaves 200.00.
        const Currency comMulta = t.Valor + t.Valor * p.PercMulta / Currency(100);
        TRegistroFixo r(400);
        r.campo(1, 1, u"7"_s).campo(2, 2, Digitos(e.Cnpj).size() == 14 ? u"02"_s : u"01"_s);
        r.campo(4, 14, Z(Digitos(e.Cnpj), 14)).campo(18, 4, Z(Digitos(w.Agencia), 4)).campo(22, 3, u"003"_s);
        // Dac() works on the header's agency and account, five and eleven columns wide, not on the
        // four and eight columns written in this record.
        r.campo(25, 8, Z(Digitos(w.Conta), 8))
            .campo(33, 1, Dac())
            .campo(34, 2, Brancos(2))
            .campo(36, 2, u"00"_s);
        // The document number goes in twice: as text in the 25 columns here and as digits in the
        // ten columns at 111.
        r.campo(38, 25, L(t.Documento, 25)).campo(63, 11, Zeros(11)).campo(74, 33, Brancos(33));
        r.campo(107, 2, u"12"_s).campo(109, 2, movimento).campo(111, 10, Z(Digitos(t.Documento), 10));
        r.campo(121, 6, Ddmmyy(t.DtVencto)).campo(127, 13, ValorCentavos(t.Valor)).campo(140, 3, u"104"_s);
        r.campo(143, 5, Zeros(5))
            .campo(148, 2, u"01"_s)
            .campo(150, 1, u"N"_s)
            .campo(151, 6, Ddmmyy(t.DtEmissao));
        r.campo(157, 2, u"02"_s).campo(159, 2, u"00"_s).campo(161, 13, Zeros(13)).campo(174, 6, Zeros(6));
        r.campo(180, 39, Zeros(39)).campo(219, 2, tipo).campo(221, 14, Z(documento, 14));
        r.campo(235, 40, L(s.Nome.trimmed(), 40)).campo(275, 40, L(EnderecoSacado(s), 40));
        r.campo(315, 12, L(s.EndBairro.trimmed(), 12)).campo(327, 8, CepOito(s.EndCep));
        r.campo(335, 15, L(s.Cidade.trimmed(), 15)).campo(350, 2, L(s.Uf.trimmed(), 2));
        r.campo(352, 6, Ddmmyy(dataMulta))
            .campo(358, 10, ValorCentavos(comMulta, 10))
            .campo(368, 22, Brancos(22));
        r.campo(390, 2, u"00"_s).campo(392, 2, u"90"_s).campo(394, 1, u"1"_s).campo(395, 6, Sequencia());
        return {shared::NormalizaTextoArquivo(r.linha())};
    }

    QStringList fecha() override
    {
        // The trailer takes a number of its own: with three titles the header is 1, the titles are
        // 2 to 4 and the trailer is 5. Unlike the base's fecha(), this one returns the trailer
        // without passing it through LinhaDetalhe().
        ++m_sequencia;
        return {Trailer400(m_sequencia)};
    }

private:
    QString Agencia() const { return ZR(Digitos(w.Agencia), 5); }
    QString Conta() const { return Z(Digitos(w.Conta), 11); }
    // One digit over agency and account joined, so a new width in either helper can change this
    // digit as well as the header.
    QString Dac() const { return shared::DigitoModulo10(Agencia() + Conta()); }
};

// The agreement of six digits (a six-character CONVENIO and a TIPO_CART starting with "1") or of seven.
class TBancoBrasil400 final : public TLayoutCnab400
{
public:
    TBancoBrasil400(const TCarteiraRemessa &w, const TEmitenteRemessa &e, const TDatasRemessa &d,
                    const TParametrosRemessa &p)
        : TLayoutCnab400(w, e, d, p, {u"bb"_s, {}, d.Servidor}),
          m_seis(w.Convenio.size() == 6 && w.TipoCart.startsWith(u'1'))
    {
    }
    QString nomeArquivo(const TArquivoExiste &existe) const override
    {
        // Wallet "17" on 5 March 2024 gives "05032024-17.txt", then "05032024-17.bak" if that is
        // taken, then "05032024-17_3.bak".
        const QString raiz = Ddmmyyyy(d.Servidor) + u'-' + w.Carteira;
        return NomeLivre(raiz + u".txt"_s, raiz + u".bak"_s, existe);
    }
    // The written file itself yields no audit text; the prefix below serves the audit row of its
    // copy instead.
    QStringList auditorias(const QString &, const QString &) const override { return {}; }
    QString auditoriaDaCopia() const override { return u"BANCO DO BRASIL="_s; }

    QStringList abre() override
    {
        TRegistroFixo r(400);
        r.campo(1, 26, Abertura400()).campo(27, 5, Agencia()).campo(32, 9, Conta());
        r.campo(41, 6, m_seis ? w.Convenio : Zeros(6)).campo(47, 30, L(e.Nome.toUpper(), 30));
        r.campo(77, 3, u"001"_s).campo(80, 15, w.Nome.toUpper().left(15)).campo(95, 6, Ddmmyy(d.Servidor));
        r.campo(101, 7, Zeros(7));
        // Both branches fill columns 108 to 394. The seven-digit agreement goes at 130, while the
        // six-digit one was already written at 41, where the other layout has zeros.
        if (m_seis)
            r.campo(108, 287, Brancos(287));
        else
            r.campo(108, 22, Brancos(22)).campo(130, 7, Convenio()).campo(137, 258, Brancos(258));
        r.campo(395, 6, u"000001"_s);
        return {r.linha()};
    }

    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        ++m_sequencia;
        const QString movimento = Movimento(t, u"02"_s);
        const bool baixa = movimento == u"02";
        // A write-off carries no protest days. Otherwise the wallet's ProtestoDias is used when it
        // has a value, and "30" when it has none; a stored zero counts as a value.
        const QString protesto = baixa ? u"00"_s : (w.ProtestoDias ? F(*w.ProtestoDias, 2) : u"30"_s);
        // The last three characters of the wallet code, so "17/019" gives "019". Without the trim,
        // trailing blanks would be taken as part of them.
        const QString variacao = w.Carteira.trimmed().right(3);
        QString tipo, documento;
        InscricaoSacado(s, tipo, documento);
        TRegistroFixo r(400);
        r.campo(1, 3, m_seis ? u"102"_s : u"702"_s).campo(4, 14, Digitos(e.Cnpj)).campo(18, 5, Agencia());
        r.campo(23, 9, Conta());
        // The two layouts differ in the widths of the agreement (6 or 7) and of NossoNum (12 or
        // 17), which shifts the fields after them. Each branch must end at column 101, because the
        // shared fields resume at 102.
        if (m_seis) {
            r.campo(32, 6, w.Convenio).campo(38, 25, L(t.Documento, 25)).campo(63, 12, t.NossoNum);
            r.campo(75, 4, u"0000"_s).campo(79, 7, Brancos(7)).campo(86, 3, variacao).campo(89, 1, u"0"_s);
            r.campo(90, 12, Zeros(12));
        } else {
            r.campo(32, 7, Convenio()).campo(39, 25, L(t.Documento, 25)).campo(64, 17, Z(t.NossoNum, 17));
            r.campo(81, 4, u"0000"_s).campo(85, 7, Brancos(7)).campo(92, 3, variacao).campo(95, 1, u"0"_s);
            r.campo(96, 6, Zeros(6));
        }
        r.campo(102, 5, R(w.TipoCobranca, 5)).campo(107, 2, u"17"_s).campo(109, 2, movimento);
        r.campo(111, 10, F(Digitos(t.Documento), 10)).campo(121, 6, Ddmmyy(t.DtVencto));
        r.campo(127, 13, ValorCentavos(t.Valor)).campo(140, 3, u"001"_s).campo(143, 4, u"0000"_s);
        r.campo(147, 1, u" "_s)
            .campo(148, 2, u"01"_s)
            .campo(150, 1, u"N"_s)
            .campo(151, 6, Ddmmyy(t.DtEmissao));
        // A write-off changes this pair as well as the movement code: "44" here and "00" for the
        // protest, which the six-digit layout repeats at column 392.
        r.campo(157, 2, baixa ? u"44"_s : u"01"_s)
            .campo(159, 2, protesto)
            .campo(161, 13, ValorCentavos(w.Juros));
        r.campo(174, 6, Zeros(6))
            .campo(180, 39, Zeros(39))
            .campo(219, 2, tipo)
            .campo(221, 14, Z(documento, 14));
        r.campo(235, 37, L(s.Nome.trimmed(), 37))
            .campo(272, 3, Brancos(3))
            .campo(275, 37, L(EnderecoSacado(s), 37));
        r.campo(312, 3, Brancos(3))
            .campo(315, 12, L(s.EndBairro.trimmed(), 12))
            .campo(327, 8, CepOito(s.EndCep));
        r.campo(335, 15, L(s.Cidade.trimmed(), 15)).campo(350, 2, L(s.Uf.trimmed(), 2));
        if (m_seis)
            r.campo(352, 40, Brancos(40)).campo(392, 2, protesto).campo(394, 1, u" "_s);
        else
            r.campo(352, 43, Brancos(43));
        r.campo(395, 6, Sequencia());
        QStringList linhas{LinhaDetalhe(r.linha())};
        // A wallet with a fine adds a second record per title, dated the day after the due date.
        // It has its own sequence number, so a first title at 2 has its fine at 3 and the next
        // title starts at 4. The counter may rise only after the title's record has read
        // Sequencia().
        if (!w.Multa.isZero()) {
            ++m_sequencia;
            TRegistroFixo m(400);
            m.campo(1, 4, u"5992"_s).campo(5, 6, Ddmmyy(t.DtVencto.addDays(1))).campo(11, 12, CampoMulta(w));
            m.campo(23, 372, Brancos(372)).campo(395, 6, Sequencia());
            linhas << LinhaDetalhe(m.linha());
        }
        return linhas;
    }

private:
    // Only hyphens are dropped here and in Conta(), so "1234-5" becomes "12345" and a check digit
    // "X" is kept.
    QString Agencia() const { return Z(QString(w.Agencia).remove(u'-'), 5); }
    QString Conta() const { return Z(QString(w.Conta).remove(u'-'), 9); }
    QString Convenio() const { return F(w.Convenio, 7); }

    // Fixed at construction so that header and titles use the same layout. Both conditions must
    // hold: a six-character Convenio with a TipoCart of "2" takes the seven-digit layout. The
    // length is taken untrimmed, so blanks count.
    bool m_seis;
};

} // namespace

// The wallet code follows the day with no separator: "12" on 5 March 2024 gives "0503202412.txt",
// so two wallets of one day get different names.
QString NomeArquivoCaixa(const QDate &dataServidor, const QString &carteira, const TArquivoExiste &existe)
{
    const QString raiz = Ddmmyyyy(dataServidor) + carteira;
    return NomeLivre(raiz + u".txt"_s, raiz + u".bak"_s, existe);
}

// The layout keeps references to w and e, which must outlive it, but its own copies of d and p.
// The same holds for the factory below.
std::unique_ptr<TLayoutRemessa> LayoutCaixa400(const TCarteiraRemessa &w, const TEmitenteRemessa &e,
                                               const TDatasRemessa &d, const TParametrosRemessa &p)
{
    return std::make_unique<TCaixa400>(w, e, d, p);
}

std::unique_ptr<TLayoutRemessa> LayoutBancoBrasil400(const TCarteiraRemessa &w, const TEmitenteRemessa &e,
                                                     const TDatasRemessa &d, const TParametrosRemessa &p)
{
    return std::make_unique<TBancoBrasil400>(w, e, d, p);
}

} // namespace tavil::backoffice::bankfiles
