/*
 * Turns wallet, issuer, titles and payers into 240-column lines, called as abre, then titulo for
 * each title, then fecha. The counters, the batch total and the current movement code live in
 * m_estado, which the shared segment R also receives through its context. The file and batch
 * headers wait for the first title, since the batch header needs a movement code that titulo
 * derives from the title's status. When no title came, fecha writes them itself, so the trailers
 * always have headers before them.
 */
#include "backoffice/finance/bankfiles/cnab/layout_cnab400.h"
#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"
#include "backoffice/finance/banks/febraban240.h"
#include "shared/routines/text/text_normalization.h"

// CAIXA's SIGCB CNAB 240 file: its own file and batch headers, segments P and Q and trailers, the shared
// segment R; agreements of seven digits ("107", "067") or six ("101", "060").
namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using platform::Currency;

namespace {

// What segment R reads of a bank path: fine code "0" / "2", fine date the day after the due date, the fine
// field after "000", the lines as typed, the debit fields blank.
const TPerfilCnab240 kPerfilCaixa{.Caminho = u"CAIXA SIGCB",
                                  .CodBanco = u"104",
                                  .Pasta = u"CEF",
                                  .NomeArquivo = TNomeArquivo::DiaTxt,
                                  .Mensagem = TLinhaMensagem::Digitada,
                                  .CodigoSemMulta = u"0",
                                  .CodigoMulta = u"2",
                                  .DataMulta = TDataEncargo::DiaSeguinte,
                                  .MultaSemUltimoDigito = false,
                                  .SemLinha2R = false,
                                  .DebitoEmBrancos = true};

QString N(const QString &texto)
{
    return shared::NormalizaTextoArquivo(texto);
}

class TCaixa240 final : public TLayoutRemessa
{
public:
    // The length of the agreement, counted in digits only, fixes the variant for the whole file:
    // "1234567" and "123.456-7" both select the seven-digit one.
    TCaixa240(const TCarteiraRemessa &w, const TEmitenteRemessa &e, const TDatasRemessa &d)
        : w(w), e(e), d(d), m_sete(Digitos(w.Convenio).size() == 7)
    {
        m_estado.DataServidor = d.Servidor;
        m_estado.HoraServidor = d.HoraServidor;
        m_estado.TipoInscricaoEmpresa = Digitos(e.Cnpj).size() == 14 ? u"2"_s : u"1"_s;
        m_estado.CampoMulta = CampoMulta(w);
        const bool juros = !w.Juros.isZero();
        const QString tipo = w.JurosTipo.trimmed();
        // Code "1" needs type "D" and "2" needs type "M", each with a rate above or below zero;
        // every other combination, including "D" or "M" with a zero rate, ends in "3", which
        // leaves the interest amount at zeros.
        m_codigoJuros = tipo == u"D" && juros ? u"1"_s : (tipo != u"M" ? u"3"_s : (juros ? u"2"_s : u"3"_s));
    }

    QString pasta() const override { return u"CEF"_s; }
    QString nomeArquivo(const TArquivoExiste &existe) const override
    {
        return NomeArquivoCaixa(d.Servidor, w.Carteira, existe);
    }
    // The headers go out with the first title (the batch header carries its movement code).
    QStringList abre() override { return {}; }
    QStringList titulo(const TTituloRemessa &t, const TSacadoRemessa &s) override
    {
        QStringList linhas;
        // This must run before Cabecalhos, which copies the code into the batch header. Only the
        // first title's code gets there; later titles carry theirs in segment P.
        m_estado.CodigoMovimento = t.IdStatus == 11 ? u"02"_s : u"01"_s;
        if (!m_aberto)
            linhas << Cabecalhos();
        ++m_estado.QuantidadeTitulos;
        m_estado.TotalLote += t.Valor;
        // The counters advance before a segment is built because Sequencia reads them while the
        // line is being written. P and Q therefore get different numbers, and swapping a call with
        // its segment would shift the numbering.
        m_estado.avancaContadores();
        linhas << SegmentoP(t);
        m_estado.avancaContadores();
        linhas << SegmentoQ(s);
        TContextoCnab240 c{kPerfilCaixa, w, e, m_estado};
        linhas << SegmentoR(c, t);
        return linhas;
    }
    // The answer describes the title last passed to titulo, since the next call overwrites the
    // movement code. Ask for it before going on to another title.
    TAcaoTitulo acao() const override
    {
        return m_estado.CodigoMovimento == u"02" ? TAcaoTitulo::Baixa : TAcaoTitulo::Entrada;
    }
    QStringList fecha() override
    {
        QStringList linhas;
        // A file without titles has no status to take a code from, so "01" is set before the
        // headers are built.
        if (!m_aberto) {
            m_estado.CodigoMovimento = u"01"_s;
            linhas << Cabecalhos();
        }
        // The batch trailer counts itself in both counters before it is written, and the file
        // trailer adds itself to the file counter further down. Both totals thus include the line
        // that prints them.
        ++m_estado.ContadorLote;
        ++m_estado.ContadorArquivo;
        TRegistroFixo l = Moldura240(u"104"_s, u"0001"_s, u"5"_s);
        l.campo(18, 6, Z(QString::number(m_estado.ContadorLote), 6));
        l.campo(24, 6, F(m_estado.QuantidadeTitulos, 6)).campo(30, 17, F(Centavos(m_estado.TotalLote), 17));
        l.campo(47, 46, Zeros(46)).campo(93, 148, Brancos(148));
        ++m_estado.ContadorArquivo;
        TRegistroFixo a = Moldura240(u"104"_s, u"9999"_s, u"9"_s);
        a.campo(18, 6, u"000001"_s);
        a.campo(24, 6, F(m_estado.ContadorArquivo, 6)).campo(30, 211, Brancos(211));
        return linhas << l.linha() << a.linha();
    }
    bool avancaNumeroRemessa() const override { return true; }
    QStringList auditorias(const QString &, const QString &) const override { return {}; }
    int largura() const override { return 240; }

private:
    QString Agencia() const { return Z(Digitos(w.Agencia), 6); }
    // The zeros passed in make both variants fill the same field. With 6 and 7 the width is 13 (7
    // + 6 or 6 + 7); the calls with 13 and 14 give 20 columns, and those with 10 and 11 give 17. A
    // change to one argument needs the other changed too.
    QString Convenio(int zerosSete, int zerosSeis) const
    {
        const QString digitos = Digitos(w.Convenio);
        return m_sete ? F(digitos.left(7), 7) + Zeros(zerosSete) : F(digitos.left(6), 6) + Zeros(zerosSeis);
    }

    QStringList Cabecalhos()
    {
        // Raising the flag here keeps titulo and fecha from writing the headers twice.
        m_aberto = true;
        const QString cnpj = Digitos(e.Cnpj);
        // The file header enters only the file counter; the batch header below enters both.
        ++m_estado.ContadorArquivo;
        TRegistroFixo a = Moldura240(u"104"_s, u"0000"_s, u"0"_s);
        a.campo(18, 1, m_estado.TipoInscricaoEmpresa);
        a.campo(19, 14, R(cnpj, 14))
            .campo(33, 20, Zeros(20))
            .campo(53, 6, Agencia())
            .campo(59, 13, Convenio(6, 7));
        a.campo(72, 1, u"0"_s)
            .campo(73, 30, L(N(e.Nome), 30))
            .campo(103, 30, L(u"CAIXA ECONOMICA FEDERAL"_s, 30));
        a.campo(133, 10, Brancos(10)).campo(143, 1, u"1"_s).campo(144, 8, Ddmmyyyy(d.Servidor));
        // The number written is one above the wallet's stored one, here and in the batch header,
        // which matches avancaNumeroRemessa returning true. A stored 41 goes out as 42.
        a.campo(152, 6, d.HoraServidor.toString(u"HHmmss"_s)).campo(158, 6, F(w.NumRemessa + 1, 6));
        a.campo(164, 3, m_sete ? u"107"_s : u"101"_s).campo(167, 5, u"00000"_s).campo(172, 20, Brancos(20));
        a.campo(192, 20, L(u"REMESSA-PRODUCAO"_s, 20)).campo(212, 29, Brancos(29));
        ++m_estado.ContadorLote;
        ++m_estado.ContadorArquivo;
        TRegistroFixo l = MolduraHeaderLote240(u"104"_s);
        l.campo(9, 1, u"R"_s).campo(10, 2, m_estado.CodigoMovimento).campo(12, 2, u"00"_s);
        l.campo(14, 3, m_sete ? u"067"_s : u"060"_s)
            .campo(17, 1, u" "_s)
            .campo(18, 1, m_estado.TipoInscricaoEmpresa);
        l.campo(19, 15, Z(cnpj, 15)).campo(34, 20, Convenio(13, 14)).campo(54, 6, Agencia());
        // A six-digit agreement is repeated in this field, while a seven-digit one leaves zeros.
        l.campo(60, 6, m_sete ? Zeros(6) : F(Digitos(w.Convenio).left(6), 6)).campo(66, 7, Zeros(7));
        l.campo(73, 1, u"0"_s).campo(74, 30, L(N(e.Nome), 30)).campo(104, 80, Brancos(80));
        l.campo(184, 8, F(w.NumRemessa + 1, 8)).campo(192, 8, Ddmmyyyy(d.Servidor)).campo(200, 8, Zeros(8));
        l.campo(208, 33, Brancos(33));
        return {a.linha(), l.linha()};
    }

    QString Sequencia() const { return Z(QString::number(m_estado.SequenciaDetalhe), 5); }

    QString SegmentoP(const TTituloRemessa &t) const
    {
        // With code "1" the wallet's figure is a percentage of the title: 1.00 on 250.00 gives
        // 2.50. With code "2" the figure is written as it stands, whatever the title's value.
        QString juros = Zeros(15);
        if (m_codigoJuros == u"1")
            juros = F(Centavos(w.Juros * t.Valor / Currency(100)), 15);
        else if (m_codigoJuros == u"2")
            juros = F(Centavos(w.Juros), 15);
        const int dias = w.ProtestoDias.value_or(0);
        TRegistroFixo r = MolduraSegmento240(u"104"_s, Sequencia(), u"P"_s, m_estado.CodigoMovimento);
        r.campo(18, 6, Agencia()).campo(24, 17, Convenio(10, 11));
        r.campo(41, 2, u"14"_s).campo(43, 15, Z(Digitos(t.NossoNum), 15)).campo(58, 5, u"11220"_s);
        r.campo(63, 11, L(N(t.Documento), 11)).campo(74, 4, Brancos(4)).campo(78, 8, Ddmmyyyy(t.DtVencto));
        r.campo(86, 15, F(Centavos(t.Valor), 15)).campo(101, 5, u"00000"_s).campo(106, 1, u"0"_s);
        r.campo(107, 2, u"02"_s).campo(109, 1, u"A"_s).campo(110, 8, Ddmmyyyy(t.DtEmissao));
        r.campo(118, 1, m_codigoJuros).campo(119, 8, Ddmmyyyy(t.DtVencto.addDays(1))).campo(127, 15, juros);
        r.campo(142, 1, u"0"_s)
            .campo(143, 8, Zeros(8))
            .campo(151, 45, Zeros(45))
            .campo(196, 25, L(N(t.Documento), 25));
        // These fields switch together on the protest days. With days they read "1", the days, "2"
        // and "000"; with zero or no days they read "3", "00", "1" and "030".
        r.campo(221, 1, dias != 0 ? u"1"_s : u"3"_s)
            .campo(222, 2, dias != 0 ? TextoDiasProtesto(w) : u"00"_s);
        r.campo(224, 1, dias != 0 ? u"2"_s : u"1"_s).campo(225, 3, dias != 0 ? u"000"_s : u"030"_s);
        r.campo(228, 2, u"09"_s).campo(230, 10, Zeros(10)).campo(240, 1, u" "_s);
        return r.linha();
    }

    QString SegmentoQ(const TSacadoRemessa &s) const
    {
        const QString tipo = Digitos(s.Cnpj).size() == 14 ? u"2"_s : u"1"_s;
        // The blanks between the parts stay even when a part is empty, and the joined text shares
        // one 40-column field.
        const QString endereco = s.EndTipo + u' ' + s.EndLograd + u' ' + s.EndNumero + u' ' + s.EndComple;
        TRegistroFixo r = MolduraSegmento240(u"104"_s, Sequencia(), u"Q"_s, u"01"_s);
        SacadoSegmentoQ240(r,
                           {tipo, Z(Digitos(s.CpfCnpj), 15), L(N(s.Nome), 40), L(N(endereco), 40),
                            L(N(s.EndBairro), 15), Z(Digitos(s.EndCep), 8), L(N(s.Cidade), 15), L(s.Uf, 2)});
        AvalistaSegmentoQ240(r, {u"0"_s, Zeros(15), QString(), QString(), QString()});
        return r.linha();
    }

    // Wallet and issuer are held by reference and the dates by copy, so the first two must outlive
    // the layout.
    const TCarteiraRemessa &w;
    const TEmitenteRemessa &e;
    TDatasRemessa d;
    bool m_sete;
    QString m_codigoJuros;
    TEstadoRemessa m_estado;
    bool m_aberto = false;
};

} // namespace

std::unique_ptr<TLayoutRemessa> LayoutCaixa240(const TCarteiraRemessa &w, const TEmitenteRemessa &e,
                                               const TDatasRemessa &d)
{
    return std::make_unique<TCaixa240>(w, e, d);
}

} // namespace tavil::backoffice::bankfiles
