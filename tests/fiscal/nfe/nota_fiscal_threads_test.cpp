// Signing and schema validation on several threads at once: the compiled schema set and the decoded key
// are shared, and each thread gets what it would get alone.
#include <gtest/gtest.h>

#include <thread>

#include <QRegularExpression>

#include "nota_fiscal_fixture.h"

namespace tavil::testes {
namespace {

struct Resultado
{
    QString assinado;
    bool valido = false;
    QString erro;

    bool operator==(const Resultado &) const = default;
};

// A valid document (numero > 0) or one the schema refuses (an NCM of three digits).
Resultado processa(TNFeComponente &componente, int numero, bool invalido)
{
    NotaFiscal nota(componente);
    PreencheNota(nota.NFe(), 55, numero);
    if (invalido)
        nota.NFe().Det.Items(0).Prod.NCM = QStringLiteral("123");
    nota.Assinar();
    Resultado r;
    r.assinado = nota.XMLAssinado();
    try {
        nota.Validar();
        r.valido = true;
    } catch (const EFscNFeException &) {
        r.erro = nota.ErroValidacaoCompleto();
    }
    return r;
}

TEST(NotaFiscalThreads, TwoThreadsSignAndValidateAsOneThreadDoes)
{
    ComponenteTeste t(TfscModeloDF::moNFe);
    t.componente.Configuracoes.Geral.ExibirErroSchema = true;
    const Resultado a = processa(t.componente, 401, false);
    const Resultado b = processa(t.componente, 402, true);
    ASSERT_TRUE(a.valido) << a.erro.toStdString();
    ASSERT_FALSE(b.valido);
    ASSERT_TRUE(b.erro.contains(QLatin1String("NCM"))) << b.erro.toStdString();
    ASSERT_NE(a.assinado, b.assinado);

    constexpr int Voltas = 15;
    std::vector<Resultado> deA, deB;
    std::thread ta([&] {
        for (int i = 0; i < Voltas; ++i)
            deA.push_back(processa(t.componente, 401, false));
    });
    std::thread tb([&] {
        for (int i = 0; i < Voltas; ++i)
            deB.push_back(processa(t.componente, 402, true));
    });
    ta.join();
    tb.join();
    ASSERT_EQ(deA.size(), std::size_t(Voltas));
    ASSERT_EQ(deB.size(), std::size_t(Voltas));
    for (int i = 0; i < Voltas; ++i) {
        EXPECT_EQ(deA[std::size_t(i)], a) << "volta " << i;
        EXPECT_EQ(deB[std::size_t(i)], b) << "volta " << i;
    }

    // The signatures made on the threads still verify.
    NotaFiscal lida(t.componente);
    lida.LerXML(deA.back().assinado);
    EXPECT_TRUE(lida.VerificarAssinatura()) << lida.ErroValidacao().toStdString();
}

TEST(NotaFiscalThreads, SigningSignsTheXmlWrittenAndWritesOnlyWhenThereIsNone)
{
    ComponenteTeste t(TfscModeloDF::moNFe);
    NotaFiscal nota(t.componente);
    PreencheNota(nota.NFe(), 55, 403);
    const QString escrito = nota.GerarXML();
    // A change to the tree after writing is not signed: the bytes signed are the ones the caller holds.
    nota.NFe().InfAdic.infCpl = QStringLiteral("ALTERADO DEPOIS");
    nota.Assinar();
    EXPECT_FALSE(nota.XMLAssinado().contains(QLatin1String("ALTERADO DEPOIS")));
    QString semAssinatura = nota.XMLAssinado();
    semAssinatura.remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>")));
    EXPECT_EQ(semAssinatura, escrito);
    EXPECT_EQ(nota.NFe().Signature.URI, QStringLiteral("#NFe") + nota.NumID());
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();

    // Nothing written yet: it is written, then signed.
    NotaFiscal nova(t.componente);
    PreencheNota(nova.NFe(), 55, 404);
    nova.Assinar();
    EXPECT_TRUE(nova.XMLAssinado().contains(QLatin1String("<nNF>404</nNF>")));
    EXPECT_TRUE(nova.VerificarAssinatura()) << nova.ErroValidacao().toStdString();
}

} // namespace
} // namespace tavil::testes
