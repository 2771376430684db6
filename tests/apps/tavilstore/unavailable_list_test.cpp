// What the README's "What the system does not do yet" names as answering "Ainda não disponível nesta versão"
// and what the three programs' census golden lists record with that answer are one set: an item that
// starts or stops answering it without the README following (or the other way round) fails here.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const char *const kNaoDisponivel = "Ainda não disponível nesta versão";

QString LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The items of a golden list ("nome<TAB>what it did") whose answer is the notice, by name.
QSet<QString> NaoDisponiveisDaLista(const QString &caminho)
{
    QSet<QString> nomes;
    for (const QString &linha : LeArquivo(caminho).split(QLatin1Char('\n'))) {
        const int tab = int(linha.indexOf(QLatin1Char('\t')));
        if (tab > 0 && linha.mid(tab).contains(QString::fromUtf8(kNaoDisponivel)))
            nomes.insert(linha.left(tab));
    }
    return nomes;
}

// The section "What the system does not do yet" of the README, up to the next heading.
QString SecaoNaoFaz(const QString &readme)
{
    const QString titulo = QStringLiteral("## What the system does not do yet");
    const int inicio = int(readme.indexOf(titulo));
    if (inicio < 0)
        return {};
    const int fim = int(readme.indexOf(QStringLiteral("\n## "), inicio + titulo.size()));
    return readme.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

// The census names the section gives in backticks ("CAIXA/MenuItemVisualizar": a window and an item, no
// path of a file or a device).
QSet<QString> NomesDoReadme(const QString &secao)
{
    QSet<QString> nomes;
    static const QRegularExpression citado(QStringLiteral("`([^`\\s./][^`.]*/[^`.]+)`"));
    for (auto m = citado.globalMatch(secao); m.hasNext();)
        nomes.insert(m.next().captured(1));
    return nomes;
}

QStringList Ordenados(const QSet<QString> &nomes)
{
    QStringList l(nomes.cbegin(), nomes.cend());
    l.sort();
    return l;
}

} // namespace

TEST(CensoNaoDisponiveis, ReadmeEListasDoCensoNomeiamOsMesmosItens)
{
    const QString raiz = QStringLiteral(TAVIL_SOURCE_DIR);
    QSet<QString> listas;
    for (const char *lista : {"/tests/apps/tavilstore/menu_census.txt", "/tests/issuer/ui/menu_census.txt",
                              "/tests/pos/sale/ui/census.txt"})
        listas += NaoDisponiveisDaLista(raiz + QLatin1String(lista));
    const QString secao = SecaoNaoFaz(LeArquivo(raiz + QStringLiteral("/README.md")));
    ASSERT_FALSE(secao.isEmpty());
    const QSet<QString> readme = NomesDoReadme(secao);
    EXPECT_EQ(Ordenados(listas - readme).join(QLatin1Char('\n')).toStdString(), "")
        << "answering \"" << kNaoDisponivel << "\" in a census list, not named in the README";
    EXPECT_EQ(Ordenados(readme - listas).join(QLatin1Char('\n')).toStdString(), "")
        << "named in the README, not answering \"" << kNaoDisponivel << "\" in any census list";
}

// The reading itself: a name in backticks counts, a file's or a device's path does not; a golden line counts
// only when its answer (after the name) is the notice.
TEST(CensoNaoDisponiveis, LeituraDosNomes)
{
    const QString secao = QStringLiteral(
        "## What the system does not do yet\n- the cash's \"Visualizar\" (`CAIXA/MenuItemVisualizar`), "
        "`/dev/usb/lp0`, `tests/apps/tavilstore/menu_census.txt`, `NOVO_DASH`\n## Next\n`X/Fora`");
    EXPECT_EQ(Ordenados(NomesDoReadme(SecaoNaoFaz(QStringLiteral("# T\n") + secao))),
              QStringList{QStringLiteral("CAIXA/MenuItemVisualizar")});
}
