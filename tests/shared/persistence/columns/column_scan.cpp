/*
 * Finds which table columns C++ sources and SQL scripts write, and which ones a query reads, by
 * matching patterns in the text and not by parsing it. TrechosCpp cuts a source into statements
 * with their string literals joined. The readers of TEscritores pass those, or a whole script, to
 * leTexto, which collects the columns in m_colunas under upper-case table names. Reading only ever
 * adds, so sources and scripts can come in any order, but they must all be read before Escreve is
 * asked. For the other side, Visoes cuts the view bodies out of a script and Leituras traces the
 * qualified names of a query back to their tables.
 */
#include "column_scan.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace tavil::test::colunas {

namespace {

// An upper-case letter, then upper-case letters, digits or underscores: VLR_IPI fits, while
// vlr_ipi, 1A and A.B don't.
const QRegularExpression &NomeDeColuna()
{
    static const QRegularExpression r(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return r;
}

// Looks at the shape alone, so an upper-case word such as SELECT passes as well.
bool EhNomeDeColuna(const QString &s)
{
    return NomeDeColuna().match(s).hasMatch();
}

bool EhIdentificador(QChar c)
{
    // With the dollar sign counted in, A$B is one name and not two.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The pairs of parentheses of a statement (outside its quoted texts), as [open, close] positions.
std::vector<std::pair<int, int>> Parenteses(const QString &t)
{
    // Filled as the brackets close, so an inner pair comes before the one around it: "(a (b))"
    // gives {3, 5} and then {0, 6}. An opening bracket that is never closed yields no pair, and a
    // closing one without a partner is ignored.
    std::vector<std::pair<int, int>> pares;
    std::vector<int> abertos;
    bool aspas = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A doubled quote inside a quoted text flips the flag twice and so leaves it as it was.
        if (c == u'\'')
            aspas = !aspas;
        else if (aspas)
            continue;
        else if (c == u'(')
            abertos.push_back(i);
        else if (c == u')' && !abertos.empty()) {
            pares.emplace_back(abertos.back(), i);
            abertos.pop_back();
        }
    }
    return pares;
}

// The innermost pair of parentheses around `pos` (the whole text when none).
std::pair<int, int> Escopo(const std::vector<std::pair<int, int>> &pares, int pos, int tamanho)
{
    // Starting at -1 puts position 0 inside the whole text too. Of the pairs around a position,
    // the one that opens last is the innermost.
    std::pair<int, int> melhor{-1, tamanho};
    for (const auto &p : pares)
        if (p.first < pos && pos < p.second && p.first > melhor.first)
            melhor = p;
    return melhor;
}

// Whether the name at `pos` is a later argument of an enclosing COALESCE.
bool EhReserva(const QString &t, int pos)
{
    // Walks back from the name through the brackets around it. In COALESCE(A.X, B.Y) the walk from
    // B.Y meets a comma before the bracket and returns true; from A.X it meets none and returns
    // false.
    int profundidade = 0;
    bool virgula = false;
    for (int i = pos - 1; i >= 0; --i) {
        const QChar c = t.at(i);
        if (c == u')') {
            ++profundidade;
        } else if (c == u'(') {
            // This bracket belongs to a call that was closed before the name, so it doesn't
            // enclose the name, and the commas inside it were passed over.
            if (profundidade > 0) {
                --profundidade;
                continue;
            }
            // Picks up the word before the bracket, with or without blanks between them.
            int fim = i;
            while (fim > 0 && t.at(fim - 1).isSpace())
                --fim;
            int inicio = fim;
            while (inicio > 0 && EhIdentificador(t.at(inicio - 1)))
                --inicio;
            if (virgula &&
                t.mid(inicio, fim - inicio).compare(QLatin1String("COALESCE"), Qt::CaseInsensitive) == 0)
                return true;
            // The commas seen so far separate arguments of this inner bracket. In COALESCE(F(A,
            // X), 0) the comma before X belongs to F, so X is still in the first argument of
            // COALESCE.
            virgula = false;
        } else if (c == u',' && profundidade == 0) {
            virgula = true;
        }
    }
    return false;
}

} // namespace

// Reads the source once, character by character. A branch that consumes several characters leaves
// i on the last of them, as the loop itself steps on to the next.
std::vector<TTrecho> TrechosCpp(const QString &fonte)
{
    std::vector<TTrecho> trechos;
    TTrecho atual;
    // Stays at -1 until the statement has its first literal, so no blank is put in front of that
    // one.
    int fimUltimoLiteral = -1;
    bool soEspacos = true; // nothing but blanks since the last literal
    const int n = fonte.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = fonte.at(i);
        // Comments are skipped without touching soEspacos, so two literals with only a comment
        // between them still count as adjacent.
        if (c == u'/' && i + 1 < n && fonte.at(i + 1) == u'/') {
            while (i < n && fonte.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && fonte.at(i + 1) == u'*') {
            const int fim = fonte.indexOf(QLatin1String("*/"), i + 2);
            // Lands on the closing slash. A comment that is never closed ends the scan.
            i = fim < 0 ? n : fim + 1;
            continue;
        }
        // Skipped as a whole, so that a quote or a semicolon written as a character neither opens
        // a string nor ends the statement.
        if (c == u'\'') {
            // a character literal
            ++i;
            while (i < n && fonte.at(i) != u'\'') {
                if (fonte.at(i) == u'\\')
                    ++i;
                ++i;
            }
            soEspacos = false;
            continue;
        }
        if (c == u'"') {
            QString literal;
            ++i;
            while (i < n && fonte.at(i) != u'"') {
                if (fonte.at(i) == u'\\' && i + 1 < n) {
                    // an escaped line break or tab separates words as a blank does
                    const QChar e = fonte.at(i + 1);
                    literal += (e == u'r' || e == u'n' || e == u't') ? QChar(u' ') : e;
                    // Steps over the backslash and its character together, so an escaped quote
                    // doesn't end the literal.
                    i += 2;
                    continue;
                }
                literal += fonte.at(i);
                ++i;
            }
            // Adjacent literals join directly, as they do in C++: "TB_" "X" becomes TB_X. Where
            // code stood between them, as in "A" + x + "B", a blank holds its place and the text
            // reads "A B".
            if (fimUltimoLiteral >= 0 && !soEspacos)
                atual.texto += u' ';
            atual.texto += literal;
            atual.literais << literal;
            fimUltimoLiteral = i;
            soEspacos = true;
            continue;
        }
        if (c == u';') {
            if (!atual.texto.isEmpty() || !atual.literais.isEmpty())
                trechos.push_back(std::move(atual));
            // The members were moved from, so the next statement needs a fresh object.
            atual = TTrecho();
            fimUltimoLiteral = -1;
            soEspacos = true;
            continue;
        }
        // Names in the code go to the literals but not to the text, so they can't disturb the SQL
        // patterns. Names of one or two letters are left out.
        if (EhIdentificador(c) && (i == 0 || !EhIdentificador(fonte.at(i - 1)))) {
            int fim = i;
            while (fim < n && EhIdentificador(fonte.at(fim)))
                ++fim;
            const QString nome = fonte.mid(i, fim - i);
            // an enumeration's column (L::VLR_IPI) names a column a statement built from names may write
            if (nome.size() > 2 && EhNomeDeColuna(nome))
                atual.literais << nome;
            i = fim - 1;
            soEspacos = false;
            continue;
        }
        if (!c.isSpace())
            soEspacos = false;
    }
    // Keeps a last statement that has no semicolon after it.
    if (!atual.texto.isEmpty() || !atual.literais.isEmpty())
        trechos.push_back(std::move(atual));
    return trechos;
}

void TEscritores::leTexto(const QString &texto, const QStringList &colunasDinamicas,
                          const QStringList &tabelas)
{
    // Takes the table and its column list up to the first closing bracket.
    static const QRegularExpression insercao(
        QStringLiteral("\\b(?:update\\s+or\\s+)?insert\\s+into\\s+(TB_\\w+)\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // A statement into a table its file names elsewhere (a variable, %1): its columns are written for each
    // table the file names.
    static const QRegularExpression insercaoSemNome(
        QStringLiteral("\\b(?:update\\s+or\\s+)?insert\\s+into\\s+(?:%\\d+\\s*)?\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // A merge's insert writes its columns into the merged table.
    static const QRegularExpression fusao(
        QStringLiteral("\\bmerge\\s+into\\s+(TB_\\w+)\\b.*?\\binsert\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // An insert without a column list fills the whole row, which is recorded as the column "*".
    static const QRegularExpression insercaoTotal(
        QStringLiteral("\\binsert\\s+into\\s+(TB_\\w+)\\s+(?:select|values)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Allows an alias after the table. The lookahead keeps the word set itself from being taken
    // for that alias.
    static const QRegularExpression atualizacao(
        QStringLiteral("\\bupdate\\s+(TB_\\w+)(?:\\s+(?!set\\b)\\w+)?\\s+set\\s"),
        QRegularExpression::CaseInsensitiveOption);
    // Takes the name left of the equals sign without its alias: "A.VLR = 1" gives VLR.
    static const QRegularExpression atribuicao(QStringLiteral("^\\s*(?:\\w+\\.)?(\\w+)\\s*="));
    static const QRegularExpression onde(QStringLiteral("\\bwhere\\b|\\breturning\\b|\\bmatching\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Everything is stored in upper case, the form in which Escreve looks it up.
    auto escreve = [&](const QString &tabela, const QString &coluna) {
        m_colunas[tabela.toUpper()].insert(coluna.trimmed().toUpper());
    };
    for (auto it = insercao.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        for (QString c : m.captured(2).split(u',')) {
            c = c.trimmed();
            // a list built from names (%1, or joined in by the code: an empty place)
            if (c.contains(u'%') || c.isEmpty()) {
                // Which names end up in the list isn't known from the text, so each candidate is
                // recorded. With an empty colunasDinamicas nothing is.
                for (const QString &d : colunasDinamicas)
                    escreve(m.captured(1), d);
            } else if (c.contains(u'.')) {
                escreve(m.captured(1), c.section(u'.', -1));
            } else {
                escreve(m.captured(1), c);
            }
        }
    }
    for (auto it = insercaoSemNome.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // The table isn't known from the statement, so the columns go to each candidate table.
        // Pieces that aren't names, such as %1, fall out by their shape.
        for (const QString &tb : tabelas)
            for (const QString &c : m.captured(1).split(u','))
                if (EhNomeDeColuna(c.trimmed().toUpper()))
                    escreve(tb, c);
    }
    for (auto it = fusao.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        for (const QString &c : m.captured(2).split(u','))
            if (EhNomeDeColuna(c.trimmed().toUpper()))
                escreve(m.captured(1), c);
    }
    for (auto it = insercaoTotal.globalMatch(texto); it.hasNext();)
        escreve(it.next().captured(1), QStringLiteral("*"));
    for (auto it = atualizacao.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // What follows SET, cut at the first word that ends the assignments, so that a comparison
        // in the WHERE clause isn't read as a write.
        QString resto = texto.mid(m.capturedEnd());
        const auto fim = onde.match(resto);
        if (fim.hasMatch())
            resto.truncate(fim.capturedStart());
        // Only commas outside brackets separate assignments: "A = COALESCE(X, 0), B = 1" splits
        // into two parts and not three.
        int profundidade = 0;
        QString parte;
        QStringList partes;
        for (const QChar c : resto) {
            if (c == u'(')
                ++profundidade;
            else if (c == u')')
                --profundidade;
            if (c == u',' && profundidade == 0) {
                partes << parte;
                parte.clear();
            } else {
                parte += c;
            }
        }
        // The last assignment has no comma after it, so it is added here.
        partes << parte;
        for (const QString &p : partes) {
            const auto a = atribuicao.match(p);
            if (a.hasMatch())
                escreve(m.captured(1), a.captured(1));
            // An empty part comes from a list joined in by the code: "set " + lista + " where"
            // leaves only blanks between the two words.
            if (p.contains(u'%') || p.trimmed().isEmpty())
                for (const QString &d : colunasDinamicas)
                    escreve(m.captured(1), d);
        }
    }
}

void TEscritores::LeCpp(const QString &fonte)
{
    static const QRegularExpression tabela(QStringLiteral("^TB_[A-Z0-9_]+$"));
    const std::vector<TTrecho> trechos = TrechosCpp(fonte);
    // A statement built from a table's name and its columns' names (a row of the persistence layer): the
    // names listed beside the table's are its columns.
    QSet<QString> deOutraTabela;
    // This pass must be complete before the next one, which leaves out each name that was matched
    // to a table here.
    for (const TTrecho &t : trechos) {
        QStringList tabelas;
        for (const QString &l : t.literais)
            if (tabela.match(l).hasMatch())
                tabelas << l;
        if (tabelas.isEmpty())
            continue;
        for (const QString &l : t.literais) {
            // A table's name has the shape of a column's too, so it is taken out by hand.
            if (!EhNomeDeColuna(l) || tabelas.contains(l))
                continue;
            // With several tables in one statement there is no telling whose column it is, so it
            // is recorded for each of them.
            for (const QString &tb : tabelas)
                m_colunas[tb].insert(l);
            deOutraTabela.insert(l);
        }
    }
    // A statement whose column list is built (with %1): every column name the file spells, but those it
    // gives to a table of its own.
    QStringList dinamicas;
    for (const TTrecho &t : trechos)
        for (const QString &l : t.literais)
            if (EhNomeDeColuna(l) && !deOutraTabela.contains(l))
                dinamicas << l;
    dinamicas.removeDuplicates();
    // Gathered over the whole source before the texts are read, as a statement without a table
    // name may stand ahead of the one that names it.
    QStringList tabelasDoArquivo;
    for (const TTrecho &t : trechos)
        for (const QString &l : t.literais)
            if (tabela.match(l).hasMatch())
                tabelasDoArquivo << l;
    tabelasDoArquivo.removeDuplicates();
    for (const TTrecho &t : trechos)
        leTexto(t.texto, dinamicas, tabelasDoArquivo);
}

// Counts just the columns spelled out in the statements' own text. With both lists empty, a built
// column list and an insert without a table name add nothing.
void TEscritores::LeCppExplicito(const QString &fonte)
{
    for (const TTrecho &t : TrechosCpp(fonte))
        leTexto(t.texto, {}, {});
}

void TEscritores::LeSql(const QString &script)
{
    static const QRegularExpression comentario(QStringLiteral("^\\s*//[^\\n]*$"),
                                               QRegularExpression::MultilineOption);
    // Lines that hold only a comment go first, or a statement inside one would count as a write.
    // The multiline option makes the pattern work line by line.
    QString s = script;
    s.remove(comentario);
    leTexto(s, {}, {});
    // A trigger's assignment to NEW.COLUMN writes that column of the trigger's table.
    static const QRegularExpression gatilho(
        QStringLiteral("\\bTRIGGER\\s+\\w+\\s+FOR\\s+(TB_\\w+)\\b(.*?);;"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression novo(QStringLiteral("\\bNEW\\.(\\w+)\\s*=(?!=)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The body of a trigger runs to the first double semicolon, so each assignment is credited to
    // the table of its own trigger.
    for (auto it = gatilho.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const QString corpo = m.captured(2);
        for (auto n = novo.globalMatch(corpo); n.hasNext();) {
            const auto a = n.next();
            // an assignment, not a comparison in a condition (IF (NEW.X = 0) ...)
            const int inicio = int(corpo.lastIndexOf(u'\n', a.capturedStart()) + 1);
            // Only blanks may stand before NEW on its line: "  NEW.VLR = 0;" is taken, "IF
            // (NEW.VLR = 0)" is not. On the first line of the body, where no line break precedes,
            // inicio is 0.
            const QString antes = corpo.mid(inicio, a.capturedStart() - inicio).trimmed();
            if (antes.isEmpty())
                m_colunas[m.captured(1).toUpper()].insert(a.captured(1).toUpper());
        }
    }
}

// Ignores case. A table that was never recorded gives false, and one filled by an insert without a
// column list gives true for any column.
bool TEscritores::Escreve(const QString &tabela, const QString &coluna) const
{
    const auto it = m_colunas.constFind(tabela.toUpper());
    return it != m_colunas.cend() && (it->contains(QStringLiteral("*")) || it->contains(coluna.toUpper()));
}

QHash<QString, QString> Visoes(const QString &script)
{
    static const QRegularExpression comentario(QStringLiteral("^\\s*//[^\\n]*$"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression visao(
        QStringLiteral("CREATE\\s+(?:OR\\s+ALTER\\s+)?VIEW\\s+(\\w+)(.*?);;"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString s = script;
    s.remove(comentario);
    QHash<QString, QString> r;
    for (auto it = visao.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        // The value is all that stands between the view's name and the double semicolon, a column
        // list included. If a view is defined twice, the later text replaces the earlier.
        r.insert(m.captured(1).toUpper(), m.captured(2));
    }
    return r;
}

// Binds the tables and aliases first, each to the brackets it stands in, then resolves the
// qualified names against them. A column written without a qualifier isn't reported.
std::vector<TLeitura> Leituras(const QString &texto, const QString &leitor)
{
    static const QRegularExpression fonte(
        QStringLiteral("\\b(?:from|join)\\s+(\\w+)(?:\\s+(?:as\\s+)?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression referencia(QStringLiteral("\\b(\\w+)\\.(\\w+)\\b"));
    // Words that may follow a table's name without being its alias: in "from TB_A where" the
    // pattern captures WHERE as one.
    static const QSet<QString> palavras = {
        QStringLiteral("ON"),     QStringLiteral("WHERE"),  QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),  QStringLiteral("INNER"),  QStringLiteral("JOIN"),
        QStringLiteral("GROUP"),  QStringLiteral("ORDER"),  QStringLiteral("UNION"),
        QStringLiteral("AND"),    QStringLiteral("OR"),     QStringLiteral("FULL"),
        QStringLiteral("OUTER"),  QStringLiteral("CROSS"),  QStringLiteral("PLAN"),
        QStringLiteral("ROWS"),   QStringLiteral("FOR"),    QStringLiteral("WITH"),
        QStringLiteral("HAVING"), QStringLiteral("NATURAL")};
    const auto pares = Parenteses(texto);
    struct TLigacao
    {
        QString nome, origem;
        std::pair<int, int> escopo;
    };
    std::vector<TLigacao> ligacoes;
    for (auto it = fonte.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString origem = m.captured(1).toUpper();
        const auto escopo = Escopo(pares, int(m.capturedStart()), int(texto.size()));
        // The table's own name is bound beside its alias, so TB_A.X and A.X both lead to TB_A.
        ligacoes.push_back({origem, origem, escopo});
        const QString apelido = m.captured(2).toUpper();
        if (!apelido.isEmpty() && !palavras.contains(apelido))
            ligacoes.push_back({apelido, origem, escopo});
    }
    std::vector<TLeitura> r;
    for (auto it = referencia.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString nome = m.captured(1).toUpper();
        const int pos = int(m.capturedStart());
        // the name bound in the innermost scope around the reference
        const TLigacao *melhor = nullptr;
        // An alias in a subquery hides the same alias outside. With TB_A A outside and TB_B A
        // within the brackets, A.X inside them reads TB_B and outside them TB_A. An outer alias
        // that isn't hidden can still be reached from inside.
        for (const TLigacao &l : ligacoes)
            if (l.nome == nome && l.escopo.first < pos && pos < l.escopo.second &&
                (!melhor || l.escopo.first > melhor->escopo.first))
                melhor = &l;
        // Drops what is bound to something other than a TB_ table, such as a view, and matches
        // that are no reference at all, such as the number 1.5.
        if (!melhor || !melhor->origem.startsWith(QLatin1String("TB_")))
            continue;
        r.push_back({melhor->origem, m.captured(2).toUpper(), leitor, EhReserva(texto, pos)});
    }
    return r;
}

} // namespace tavil::test::colunas
