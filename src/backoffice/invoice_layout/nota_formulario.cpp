/*
 * Lays an invoice out as pages of text lines for a pre-printed form and turns a page into printer
 * bytes. MontaPaginasNota counts the pages, then runs the active layout rows through linhaLayout
 * once per page; the first letter of CAMPO decides which data a row writes to the page grid. One
 * shared context remembers across pages which product, service and serial comes next. Writing at a
 * column cuts off whatever stood to its right, so rows must arrive in INDICE order, line by line
 * and left to right. Totals, instalments and the information text show asterisks until the last
 * page.
 */
#include "backoffice/invoice_layout/nota_formulario.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "platform/core/cp1252.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

namespace {

// Lines in a page grid, and also the blanks fatia pads with and the ceiling for items per page:
// changing it affects all three.
constexpr int kLinhasPagina = 200;
constexpr int kItensPadrao = 15;

// A serial's number and item, by the names of either serial list.
QString deSerial(const TRegistroNota &s, const char *nome, const char *outro)
{
    const QString v = s.value(QLatin1String(nome)).texto.trimmed();
    return v.isEmpty() ? s.value(QLatin1String(outro)).texto.trimmed() : v;
}

// Stands in for a value held back until the last page: as many asterisks as the field's tamanho,
// at most ten, and ten when the field was not found.
QString asteriscos(const TCampoNota *campo)
{
    const int tamanho = campo ? campo->tamanho : 10;
    return tamanho > 9 ? QStringLiteral("**********") : QString(tamanho, QLatin1Char('*'));
}

// The slice that starts at the position written in characters 4 to 6 of the mask (blank: 1), `tamanho` long.
QString fatia(const QString &texto, const QString &mascara, int tamanho)
{
    // Lets several rows print consecutive parts of one long text: with " 41" in those characters
    // and `tamanho` 40, the row shows characters 41 to 80. The blanks added below keep a slice
    // past the end of a short text from coming out empty.
    const int inicio = std::max(1, mascara.mid(3, 3).trimmed().toInt());
    return (texto + QString(kLinhasPagina, QLatin1Char(' '))).mid(inicio - 1, std::max(0, tamanho));
}

// The number written by a translated mask ("#" and "0" digits, "," thousands, "." decimals) with the
// Brazilian separators.
QString numeroPorFormato(double valor, const QString &formato)
{
    const int ponto = formato.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? formato : formato.left(ponto);
    const QString decimal = ponto < 0 ? QString() : formato.mid(ponto + 1);
    int casas = 0;
    for (QChar c : decimal)
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++casas;
    // Each "0" before the decimal point forces a digit. 1234.5 with "###,##0.00" has two decimals
    // and a minimum of one digit, giving "1234.50", then "1.234,50"; 0.5 gives "0,50", while
    // "###.00" would give ",50".
    const int minimo = int(inteira.count(QLatin1Char('0')));
    QString texto = QString::number(std::fabs(valor), 'f', casas);
    QString parteInteira = texto.section(QLatin1Char('.'), 0, 0);
    const QString parteDecimal = casas > 0 ? texto.section(QLatin1Char('.'), 1, 1) : QString();
    if (parteInteira == QLatin1String("0") && minimo == 0)
        parteInteira.clear();
    // Zeros are added before grouping so that they are grouped too. The separators then go in from
    // the right, which keeps the remaining insert positions valid.
    while (parteInteira.size() < minimo)
        parteInteira.prepend(QLatin1Char('0'));
    if (inteira.contains(QLatin1Char(',')))
        for (int i = int(parteInteira.size()) - 3; i > 0; i -= 3)
            parteInteira.insert(i, QLatin1Char('.'));
    QString r = parteInteira + (casas > 0 ? QLatin1Char(',') + parteDecimal : QString());
    // The sign depends on the rounded text: -0.001 with two decimals prints as zero, without a
    // minus.
    if (valor < 0 && r.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        r.prepend(QLatin1Char('-'));
    return r;
}

// A grid of 200 lines, numbered from 1, that all start empty. `comprimento` only limits how many
// of them linhas() returns, so a layout row may change it while the page is being filled.
class Pagina
{
public:
    explicit Pagina(int comprimento) : m_linhas(kLinhasPagina), comprimento(comprimento) {}

    bool valida(int linha) const { return linha >= 1 && linha <= kLinhasPagina; }
    // The line keeps its first `coluna` characters (blank-padded) and the text follows them.
    void poe(int linha, int coluna, const QString &texto)
    {
        if (!valida(linha))
            return;
        QString &l = m_linhas[linha - 1];
        l = l.left(coluna).leftJustified(std::max(0, coluna), QLatin1Char(' ')) + texto;
    }
    // For printer codes: they join the end of the line as it stands, without padding or cutting.
    void acrescenta(int linha, const QString &texto)
    {
        if (valida(linha))
            m_linhas[linha - 1] += texto;
    }
    // A line outside the grid counts as blank, and poe drops text sent there. A line holding only
    // a printer code counts as filled.
    bool vazia(int linha) const { return !valida(linha) || m_linhas[linha - 1].trimmed().isEmpty(); }
    QStringList linhas() const { return m_linhas.mid(0, std::min(comprimento, kLinhasPagina)); }

private:
    QStringList m_linhas;

public:
    int comprimento;
};

// State of one MontaPaginasNota run. It owns none of the data: the references and linhaSerial
// point to objects that must outlive the run.
struct Contexto
{
    const TDadosNotaFormulario &dados;
    TPaginasNota &saida;
    bool ultima = false;
    int produtosPorPagina = kItensPadrao, servicosPorPagina = kItensPadrao;
    int produtoInicial = 0, servicoInicial = 0; // first items of this page
    int produtosPostos = 0, servicosPostos = 0;  // placed on this page
    int serialSeguinte = 0;                      // the next serial to print (whole invoice)
    int colunaSerial = -1;                       // -1 not read yet; -2 switched off
    const TLinhaLayoutNF *linhaSerial = nullptr;
};

// Finds a field by its upper-cased name, so the record's keys must be upper case. A missing name
// is noted once in camposInexistentes and gives null, which FormataCampoMascara and asteriscos
// both accept.
const TCampoNota *campo(Contexto &c, const TRegistroNota &registro, const QString &nome)
{
    const auto it = registro.constFind(nome.toUpper());
    if (it != registro.constEnd())
        return &it.value();
    if (!c.saida.camposInexistentes.contains(nome))
        c.saida.camposInexistentes << nome;
    return nullptr;
}

// Handles rows whose CAMPO names no data. A mask starting with "@&" is matched against a fixed set
// of commands and an unknown one does nothing; otherwise a CAMPO starting with "@R" prints its
// mask as plain text.
void controle(Pagina &p, const TLinhaLayoutNF &l)
{
    if (l.MASCARA.startsWith(QLatin1String("@&"))) {
        const QString comando = l.MASCARA.mid(2).trimmed().toUpper();
        static const QRegularExpression tamanho(QStringLiteral("CHR\\(27\\)\\+\\[C\\]\\+CHR\\((\\d+)\\)"));
        if (const QRegularExpressionMatch m = tamanho.match(comando); m.hasMatch()) {
            const int linhas = m.captured(1).toInt();
            // The literal is split because "C" is a hexadecimal digit and would be read as part of
            // the \x escape.
            p.acrescenta(l.LINHA, QStringLiteral("\x1B" "C") + QChar(linhas));
            p.comprimento = std::clamp(linhas, 1, kLinhasPagina);
        } else if (comando == QLatin1String("CHR(15)")) {
            p.acrescenta(l.LINHA, QString(QChar(15)));
        } else if (comando == QLatin1String("CHR(18)")) {
            p.acrescenta(l.LINHA, QString(QChar(18)));
        } else {
            for (const char *n : {"0", "1", "2"})
                if (comando == QStringLiteral("CHR(27)+[%1]").arg(QLatin1String(n)))
                    p.acrescenta(l.LINHA, QStringLiteral("\x1B") + QLatin1String(n));
        }
    } else if (l.CAMPO.startsWith(QLatin1String("@R"))) {
        p.poe(l.LINHA, l.COLUNA, l.MASCARA.trimmed());
    }
}

// The second character of CAMPO is the kind and the column name starts at the fourth: "VT_TOTAL"
// is kind T, column TOTAL, printed only on the last page.
void cabecalho(Contexto &c, Pagina &p, const TLinhaLayoutNF &l)
{
    const QChar tipo = l.CAMPO.size() > 1 ? l.CAMPO.at(1).toUpper() : QChar();
    const QString coluna = l.CAMPO.mid(3, 12).trimmed().toUpper();
    // Handled before the lookup because EXTENSO is computed from TOTAL; looking it up could list
    // it as a missing field.
    if (coluna == QLatin1String("EXTENSO")) {
        if (tipo == QLatin1Char('1') || tipo == QLatin1Char('2')) {
            const double total = c.dados.cabecalho.value(QStringLiteral("TOTAL")).numero;
            p.poe(l.LINHA, l.COLUNA, fatia(shared::Extenso(total), l.MASCARA, l.TAMANHO));
        }
        return;
    }
    const TCampoNota *f = campo(c, c.dados.cabecalho, coluna);
    if (tipo == QLatin1Char('T')) {
        p.poe(l.LINHA, l.COLUNA, c.ultima ? FormataCampoMascara(f, l.MASCARA) : asteriscos(f));
    } else if (tipo == QLatin1Char('_')) {
        // Two rows serve as check boxes for one field: kind S gets its "X" when ENT_SAI is "1",
        // kind E when it is "0".
        p.poe(l.LINHA, l.COLUNA, FormataCampoMascara(f, l.MASCARA));
    } else if (coluna == QLatin1String("ENT_SAI") && (tipo == QLatin1Char('S') || tipo == QLatin1Char('E'))) {
        const QString valor = FormataCampoMascara(f, l.MASCARA);
        if (valor == (tipo == QLatin1Char('S') ? QLatin1String("1") : QLatin1String("0")))
            p.poe(l.LINHA, l.COLUNA, QStringLiteral("X"));
    } else {
        // The row's mask holds the slice position here, so the field is formatted with a plain "C"
        // instead.
        p.poe(l.LINHA, l.COLUNA, fatia(FormataCampoMascara(f, QStringLiteral("C")), l.MASCARA, l.TAMANHO));
    }
}

// The serial numbers after the product lines, from the blank line right after the last item placed.
void seriais(Contexto &c, Pagina &p, const TLinhaLayoutNF &l, int placed)
{
    // itens calls this for every product column. The first call fills this line, so later columns
    // of the same page find it taken and do not print the next serials over it.
    const int linha = l.LINHA + placed;
    if (!p.vazia(linha) || c.colunaSerial == -2)
        return;
    if (c.colunaSerial == -1)
        c.colunaSerial = c.linhaSerial && c.linhaSerial->ATIVO == QLatin1String("S") ? c.linhaSerial->COLUNA : -2;
    if (c.colunaSerial < 0)
        return;
    int usadas = 0;
    // Serials share the page's product lines and the rest wait for the next page. With 15 per
    // page, 10 products and 8 serials, page one takes 5 serials and page two the other 3, starting
    // at the row's own line.
    while (c.serialSeguinte < c.dados.seriais.size() && placed + usadas < c.produtosPorPagina) {
        const TRegistroNota &s = c.dados.seriais.at(c.serialSeguinte++);
        const QString serial = deSerial(s, "SERIAL", "NUM_SERIAL");
        if (serial.isEmpty())
            continue;
        p.poe(linha + usadas, c.colunaSerial,
              QStringLiteral("N.Série do item ") + deSerial(s, "ID_ESTOQUE", "ID_IDENTIFICADOR") +
                  QStringLiteral(": ") + serial + QStringLiteral("  "));
        ++usadas;
    }
}

// One layout row prints one column of the item table, an item per line downwards from LINHA. Every
// row of a page starts at the same item, so each stores the same count.
void itens(Contexto &c, Pagina &p, const TLinhaLayoutNF &l, bool servicos)
{
    const QList<TRegistroNota> &lista = servicos ? c.dados.servicos : c.dados.produtos;
    const int inicio = servicos ? c.servicoInicial : c.produtoInicial;
    const int porPagina = servicos ? c.servicosPorPagina : c.produtosPorPagina;
    const QString coluna = l.CAMPO.mid(2, 12).trimmed();
    int postos = 0;
    for (int i = inicio; i < lista.size() && postos < porPagina; ++i, ++postos)
        p.poe(l.LINHA + postos, l.COLUNA, FormataCampoMascara(campo(c, lista.at(i), coluna), l.MASCARA));
    (servicos ? c.servicosPostos : c.produtosPostos) = postos;
    if (!servicos)
        seriais(c, p, l, postos);
}

void linhaLayout(Contexto &c, Pagina &p, const TLinhaLayoutNF &l)
{
    const QChar primeiro = l.CAMPO.isEmpty() ? QChar() : l.CAMPO.at(0).toUpper();
    if (primeiro.isNull() || !QStringLiteral("CEFPIRSVT$D").contains(primeiro)) {
        controle(p, l);
        return;
    }
    switch (primeiro.toLatin1()) {
    case '$':
        p.poe(l.LINHA, l.COLUNA, l.MASCARA.left(l.TAMANHO).leftJustified(std::max(0, l.TAMANHO), QLatin1Char(' ')));
        break;
    case 'C':
    case 'E':
    case 'F':
    case 'T': {
        const TRegistroNota &r = primeiro == QLatin1Char('C')   ? c.dados.cliente
                                 : primeiro == QLatin1Char('E') ? c.dados.emitente
                                 : primeiro == QLatin1Char('F') ? c.dados.vendedor
                                                                : c.dados.transportador;
        p.poe(l.LINHA, l.COLUNA, FormataCampoMascara(campo(c, r, l.CAMPO.mid(2, 12).trimmed()), l.MASCARA));
        break;
    }
    case 'R': {
        // "R02_VALOR" reads instalment 2, field VALOR. An instalment the invoice lacks prints as
        // empty text.
        const auto parcela = c.dados.parcelas.find(l.CAMPO.mid(1, 2).toInt());
        if (parcela == c.dados.parcelas.end()) {
            p.poe(l.LINHA, l.COLUNA, QString());
            break;
        }
        const TCampoNota *f = campo(c, parcela->second, l.CAMPO.mid(4, 11).trimmed());
        p.poe(l.LINHA, l.COLUNA, c.ultima ? FormataCampoMascara(f, l.MASCARA) : asteriscos(f));
        break;
    }
    case 'D':
        // Called only to record an unknown column name; the text printed is textoInformacao.
        campo(c, c.dados.informacao, l.CAMPO.mid(3, 12).trimmed());
        p.poe(l.LINHA, l.COLUNA,
              c.ultima ? fatia(c.dados.textoInformacao, l.MASCARA, l.TAMANHO) : QStringLiteral("**********"));
        break;
    case 'V':
        cabecalho(c, p, l);
        break;
    case 'P':
    case 'S':
        itens(c, p, l, primeiro == QLatin1Char('S'));
        break;
    default: // "I_SERIAL" gives the serials' column
        break;
    }
}

// Rounds up, so 31 lines at 15 per page need 3 pages. The result is at least 1, so an invoice
// without items still gets a page.
int paginasPara(int linhas, int porPagina)
{
    return porPagina != 0 && porPagina < linhas ? (linhas + porPagina - 1) / porPagina : 1;
}

} // namespace

// Text fields ignore the mask and are only trimmed. For decimals, "999.999,99" becomes
// "###,###.##" and then "###,##0.00", so 1234.5 prints as "1.234,50" right-aligned in ten
// characters. A zero under "999" prints as three blanks.
QString FormataCampoMascara(const TCampoNota *campo, const QString &mascara)
{
    if (!campo)
        return QString();
    if (!campo->decimal)
        return campo->texto.trimmed();
    QString formato = mascara;
    for (QChar &ch : formato) {
        if (ch == QLatin1Char('9'))
            ch = QLatin1Char('#');
        else if (ch == QLatin1Char('.'))
            ch = QLatin1Char(',');
        else if (ch == QLatin1Char(','))
            ch = QLatin1Char('.');
    }
    for (const char *de : {"#.####", "#.###", "#.##", "#.#"})
        formato.replace(QLatin1String(de), QString::fromLatin1(de).replace(QLatin1Char('#'), QLatin1Char('0')));
    const QString m = mascara.trimmed();
    const bool temDigitos = formato.contains(QLatin1Char('#')) || formato.contains(QLatin1Char('0'));
    QString numero = temDigitos ? numeroPorFormato(campo->numero, formato)
                                : QString::number(campo->numero, 'f').replace(QLatin1Char('.'), QLatin1Char(','));
    // a number without a mask is written as it is rather than dropped
    if (m.isEmpty())
        return numero;
    return (QString(100, QLatin1Char(' ')) + numero).right(m.size());
}

TPaginasNota MontaPaginasNota(const std::vector<TLinhaLayoutNF> &layout, const TDadosNotaFormulario &dados)
{
    TPaginasNota r;
    std::vector<TLinhaLayoutNF> linhas;
    Contexto c{dados, r};
    for (const TLinhaLayoutNF &l : layout) {
        // Looked up among all rows, before the ATIVO filter, so that seriais can tell a
        // switched-off row. The pointer refers to the caller's vector, not to the sorted copy.
        if (l.CAMPO.trimmed().toUpper() == QLatin1String("I_SERIAL"))
            c.linhaSerial = &l;
        if (l.ATIVO == QLatin1String("S") && l.LINHA + l.COLUNA > 0)
            linhas.push_back(l);
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaLayoutNF &a, const TLinhaLayoutNF &b) { return a.INDICE < b.INDICE; });
    // a row with TAMANHO 0 keeps every item on one page
    const auto porPagina = [&layout](bool servicos) {
        const int n = ItensPorPagina(layout, servicos).value_or(kItensPadrao);
        return n > 0 ? std::min(n, kLinhasPagina) : kLinhasPagina;
    };
    c.produtosPorPagina = porPagina(false);
    c.servicosPorPagina = porPagina(true);
    // Serials take product lines, so they count towards the number of pages; those without a
    // number are left out, as seriais skips them too.
    int linhasSerial = 0;
    for (const TRegistroNota &s : dados.seriais)
        if (!deSerial(s, "SERIAL", "NUM_SERIAL").isEmpty())
            ++linhasSerial;
    const int linhasProdutos = int(dados.produtos.size()) + linhasSerial;
    const int linhasServicos = int(dados.servicos.size());
    const int paginas = std::max(paginasPara(linhasProdutos, c.produtosPorPagina),
                                 paginasPara(linhasServicos, c.servicosPorPagina));
    int comprimento = 72;
    for (int n = 0; n < paginas; ++n) {
        c.ultima = n == paginas - 1;
        c.produtosPostos = c.servicosPostos = 0;
        Pagina p(comprimento);
        for (const TLinhaLayoutNF &l : linhas)
            linhaLayout(c, p, l);
        // Read after all rows have run, since any of them may carry the page length command. The
        // next page starts from this length.
        comprimento = p.comprimento;
        r.paginas << p.linhas();
        // Moved on only once the page is complete; doing it earlier would make the remaining
        // columns start at a later item.
        c.produtoInicial += c.produtosPostos;
        c.servicoInicial += c.servicosPostos;
    }
    r.comprimento = comprimento;
    return r;
}

// Starts with the printer's reset code and ends every line with CR LF.
QByteArray BytesPaginaNota(const QStringList &linhas)
{
    static const QString de = QStringLiteral("ÁÀÂÄÃÉÈÊËÍÎÏÓÔÕÚÜÇáàâäãéèêëíîïóôõúüçº");
    static const QString para = QStringLiteral("AAAAAEEEEIIIOOOUUCaaaaaeeeeiiiooouuc.");
    QByteArray bytes = QByteArrayLiteral("\x1B@\r\n");
    for (QString linha : linhas) {
        // `de` and `para` are paired by position and must stay the same length. Accents are
        // dropped and "Nº" becomes "N.".
        for (int i = 0; i < de.size(); ++i)
            linha.replace(de.at(i), para.at(i));
        // A line break inside a field would push the rest of the page down and off the form's
        // printed boxes.
        linha.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        bytes += platform::toCp1252(linha) + QByteArrayLiteral("\r\n");
    }
    return bytes;
}

} // namespace tavil::backoffice
