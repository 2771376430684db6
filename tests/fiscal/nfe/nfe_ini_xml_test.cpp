// INI -> tree -> XML -> tree -> INI over the writer's document table and the INI test documents: the
// INI text that comes back is the one that went in, also when that text was written with decimal points
// and the older key names.
#include <gtest/gtest.h>

#include "fiscal/nfe/ini/nfe_ini.h"
#include "fiscal/nfe/xml/nfe_reader.h"
#include "fiscal/nfe/xml/nfe_writer.h"
#include "nfe_ini_documentos.h"
#include "nfe_writer_docs.h"

using namespace tavil::fiscal;

namespace {

QString xmlDe(TNFe &nfe)
{
    TNFeW w(nfe);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML;
}

// The INI text read into a tree, written as XML, read back from the XML and written as INI again.
QString passarPeloXml(const QString &ini)
{
    TNFe daIni;
    LerNFeIni(daIni, ini);
    const QString xml = xmlDe(daIni);
    TNFe doXml;
    TNFeR leitor(doXml);
    leitor.Leitor().setArquivo(xml);
    leitor.LerXml();
    return GerarNFeIni(doXml);
}

struct Caso
{
    QString nome;
    std::function<std::unique_ptr<TNFe>()> monta;
};

QList<Caso> casos()
{
    QList<Caso> lista;
    for (const auto &c : tavil::testes::nfe::DocumentosValidos())
        lista.append({c.nome, c.monta});
    for (const auto &d : testes::documentosTeste()) {
        auto monta = d.montar;
        lista.append({QString::fromLatin1(d.nome), [monta] { return std::make_unique<TNFe>(monta()); }});
    }
    return lista;
}

TEST(NFeIniXml, IniArvoreXmlArvoreIni)
{
    const QList<Caso> lista = casos();
    ASSERT_GT(lista.size(), 3);
    for (const Caso &caso : lista) {
        std::unique_ptr<TNFe> nfe = caso.monta();
        xmlDe(*nfe); // the key
        // The text the XML can carry: what a document written and read back as XML holds.
        TNFe doXml;
        TNFeR leitor(doXml);
        leitor.Leitor().setArquivo(xmlDe(*nfe));
        leitor.LerXml();
        const QString ini = GerarNFeIni(doXml);
        const QString volta = passarPeloXml(ini);
        EXPECT_TRUE(volta == ini) << caso.nome.toStdString() << "\n" << testes::diferencas(ini, volta);
        const QString antigo = testes::formasAntigas(ini);
        ASSERT_NE(antigo, ini);
        const QString voltaAntigo = passarPeloXml(antigo);
        EXPECT_TRUE(voltaAntigo == ini) << caso.nome.toStdString() << "\n"
                                        << testes::diferencas(ini, voltaAntigo);
    }
}

} // namespace
