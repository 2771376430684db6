#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "documentos_danfe.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "pdf_ferramentas.h"

// The DANFE as its manual draws it: the item columns and their order, rows as tall as their tallest
// cell, the instalments in their boxes, the NFC-e key on lines of its own and a stored NFC-e printed
// with what it carries. Each case is rendered and its pages kept in <build>/screenshots/danfe.

using namespace tavil::fiscal;
using namespace tavil::testes::danfe;
using tavil::platform::Currency;
using tavil::platform::TDateTime;
namespace report = tavil::platform::report;

namespace {

// Report units (1/96 inch) to the points of the PDF (1/72 inch).
constexpr double kPontosPorUnidade = 72.0 / 96.0;

QRectF emPontos(const QRectF &r)
{
    return QRectF(r.x() * kPontosPorUnidade, r.y() * kPontosPorUnidade, r.width() * kPontosPorUnidade,
                  r.height() * kPontosPorUnidade);
}

struct Manual : ::testing::Test
{
    QTemporaryDir pasta;
    TFscNFe nfe;
    TFscNFeDANFEFR danfe;

    void SetUp() override { PreparaDanfe(danfe, nfe, pasta.path()); }

    QString Pdf(const TNFe &documento)
    {
        nfe.NotasFiscais.Clear();
        nfe.NotasFiscais.Add().NFe().Assign(documento);
        danfe.ImprimirDANFEPDF(nullptr);
        return danfe.ArquivoPDF();
    }

    // The bands of that name on every page, with the page's number (from 1).
    std::vector<std::pair<int, const report::PreparedBand *>> Bandas(const QString &nome) const
    {
        std::vector<std::pair<int, const report::PreparedBand *>> r;
        const auto &paginas = danfe.Paginas().pages;
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            for (const auto &b : paginas[p].bands) {
                if (b.name == nome)
                    r.emplace_back(int(p) + 1, &b);
            }
        }
        return r;
    }

    const report::PreparedObject *Objeto(const QString &nome) const
    {
        for (const auto &pagina : danfe.Paginas().pages) {
            for (const auto &b : pagina.bands) {
                for (const auto &o : b.objects) {
                    if (o.name == nome)
                        return &o;
                }
            }
        }
        return nullptr;
    }
};

// Keeps the page as a picture and returns the codes read on it.
QStringList Imagem(const QString &pdf, int pagina, const QString &nome)
{
    const QString png = PastaImagens() + QLatin1Char('/') + nome + QStringLiteral(".png");
    EXPECT_TRUE(PaginaPng(pdf, pagina, png)) << nome.toStdString();
    return CodigosLidos(png);
}

} // namespace

TEST_F(Manual, ItemColumnsAreTheManualsInItsOrderWithTheIpiRateLast)
{
    TNFe doc = NFeAutorizada(2);
    doc.Det.Items(1).Imposto.IPI.pIPI = 10;
    doc.Det.Items(1).Imposto.IPI.vIPI = Currency::fromDouble(123.45);
    const QString pdf = Pdf(doc);

    // The column titles as the PDF's text holds them, each read inside its title box.
    const auto cabecalhos = Bandas(QStringLiteral("HeaderItens"));
    ASSERT_FALSE(cabecalhos.empty());
    const std::vector<PalavraPdf> palavras = PalavrasPdf(pdf, cabecalhos.front().first);
    QStringList titulos;
    for (const auto &o : cabecalhos.front().second->objects) {
        if (o.frame != report::FrameAll)
            continue;
        const QRectF caixa = emPontos(o.rect);
        QStringList dentro;
        for (const PalavraPdf &p : palavras) {
            if (caixa.contains(p.caixa.center()))
                dentro << p.texto;
        }
        titulos << dentro.join(u' ');
    }
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"),
                           QStringLiteral("NCM/SH"), QStringLiteral("O/CST"), QStringLiteral("CFOP"),
                           QStringLiteral("UNID"), QStringLiteral("QUANT"), QStringLiteral("V.UNITÁRIO"),
                           QStringLiteral("V.TOTAL"), QStringLiteral("V.DESC"), QStringLiteral("BC ICMS"),
                           QStringLiteral("V.ICMS"), QStringLiteral("V.IPI"), QStringLiteral("ALÍQ. ICMS"),
                           QStringLiteral("ALÍQ. IPI")}));

    // The second item's IPI rate in the last column, below its title.
    const auto linhas = Bandas(QStringLiteral("MDItens"));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].second->objects.back().text, QStringLiteral("10,00"));
    EXPECT_EQ(linhas[1].second->objects.back().rect.left(),
              cabecalhos.front().second->objects.back().rect.left());
    EXPECT_TRUE(Imagem(pdf, 1, QStringLiteral("colunas-itens"))
                    .contains(QStringLiteral("CODE-128:") + doc.procNFe.chNFe));
}

TEST_F(Manual, RowsGrowToTheirTallestCellAndNoSheetBreakSplitsOne)
{
    TNFe doc = NFeAutorizada(70);
    for (int i = 0; i < 70; i += 3)
        doc.Det.Items(i).Prod.xProd =
            QStringLiteral("PRODUTO DE TESTE NÚMERO %1 COM DESCRIÇÃO LONGA QUE PASSA DA LINHA").arg(i + 1);
    const QString pdf = Pdf(doc);
    const auto linhas = Bandas(QStringLiteral("MDItens"));
    ASSERT_EQ(linhas.size(), 70u); // every item once: none split over two sheets
    const auto &paginas = danfe.Paginas().pages;
    ASSERT_GE(paginas.size(), 2u);
    const double base = report::mmToUnits(297 - 8); // the sheet's bottom margin
    double umaLinha = 0, duasLinhas = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const report::PreparedBand &b = *linhas[i].second;
        EXPECT_LE(b.top + b.height, base + 0.01) << i;
        for (const auto &o : b.objects) {
            // Every cell from the row's top to its bottom, so the borders meet.
            EXPECT_NEAR(o.rect.top(), b.top, 0.01) << i << ' ' << o.name.toStdString();
            EXPECT_NEAR(o.rect.bottom(), b.top + b.height, 0.01) << i << ' ' << o.name.toStdString();
        }
        const int linhasDescricao = int(b.objects[1].lines.size());
        (i % 3 == 0 ? duasLinhas : umaLinha) = b.height;
        if (i % 3 == 0)
            EXPECT_GE(linhasDescricao, 2) << i;
        else
            EXPECT_EQ(linhasDescricao, 1) << i;
    }
    EXPECT_GT(duasLinhas, umaLinha * 1.3); // a second line of the description more
    // The rows on the sheet the first break happened: the last one of sheet 1 ends above the margin and
    // the next starts below the repeated headers.
    EXPECT_TRUE(Imagem(pdf, 1, QStringLiteral("linhas-duplas-folha1"))
                    .contains(QStringLiteral("CODE-128:") + doc.procNFe.chNFe));
    Imagem(pdf, 2, QStringLiteral("linhas-duplas-folha2"));
    const QString tudo = Compacta(TextoPdf(pdf));
    EXPECT_TRUE(tudo.contains(QStringLiteral("PRODUTO DE TESTE NÚMERO 70 ")));
}

TEST_F(Manual, InstalmentsKeepNumberDueDateAndAmountInsideTheirBoxes)
{
    TNFe doc = NFeAutorizada(1);
    doc.Cobr.Fat.nFat = QStringLiteral("123");
    doc.Cobr.Fat.vOrig = doc.Cobr.Fat.vLiq = doc.Total.ICMSTot.vNF;
    const double valores[] = {411.50, 1411.50, 1880.50};
    for (int i = 0; i < 3; ++i) {
        TDupCollectionItem &d = doc.Cobr.Dup.Add();
        d.nDup = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        d.dVenc = TDateTime::fromDateTime(QDate(2024, 4 + i, 15), QTime());
        d.vDup = Currency::fromDouble(valores[i]);
    }
    const QString pdf = Pdf(doc);
    const QStringList esperados[] = {
        {QStringLiteral("001"), QStringLiteral("15/04/2024"), QStringLiteral("R$ 411,50")},
        {QStringLiteral("002"), QStringLiteral("15/05/2024"), QStringLiteral("R$ 1.411,50")},
        {QStringLiteral("003"), QStringLiteral("15/06/2024"), QStringLiteral("R$ 1.880,50")}};
    for (int i = 0; i < 3; ++i) {
        const auto *valor = Objeto(QStringLiteral("MemoDup%1").arg(i + 1));
        const auto *rotulo = Objeto(QStringLiteral("MemoDupRotulo%1").arg(i + 1));
        ASSERT_TRUE(valor && rotulo) << i;
        // One line each: nothing wrapped, the title beside its value.
        EXPECT_EQ(valor->lines, esperados[i]) << valor->lines.join(u'|').toStdString();
        EXPECT_EQ(rotulo->lines, (QStringList{QStringLiteral("Número"), QStringLiteral("Vencimento"),
                                              QStringLiteral("Valor")}));
        EXPECT_EQ(valor->rect, rotulo->rect);
        EXPECT_EQ(valor->frame, report::FrameAll);
    }
    // Boxes without an instalment are not drawn.
    EXPECT_EQ(Objeto(QStringLiteral("MemoDup4")), nullptr);
    const QString texto = Compacta(TextoPdf(pdf, 1));
    for (const QStringList &e : esperados)
        EXPECT_TRUE(texto.contains(e.last())) << e.last().toStdString();
    EXPECT_TRUE(Imagem(pdf, 1, QStringLiteral("duplicatas"))
                    .contains(QStringLiteral("CODE-128:") + doc.procNFe.chNFe));
}

TEST_F(Manual, NfceKeyInGroupsOfFourOnLinesOfItsOwnWithNothingDrawnOverIt)
{
    danfe.FastFile = QStringLiteral("DANFeNFCe.fr3");
    const TNFe doc = NFCeAutorizada();
    const QString pdf = Pdf(doc);
    const auto *chave = Objeto(QStringLiteral("MemoChave"));
    ASSERT_NE(chave, nullptr);
    ASSERT_EQ(chave->lines.size(), 2);
    EXPECT_EQ(chave->lines.join(u' '), FormataChaveAcesso(doc.procNFe.chNFe));
    for (const QString &linha : chave->lines) {
        for (const QString &grupo : linha.split(u' '))
            EXPECT_EQ(grupo.size(), 4) << linha.toStdString();
    }
    // Its box holds both lines, and no other object of the roll reaches into it.
    const auto &pagina = danfe.Paginas().pages.front();
    for (const auto &b : pagina.bands) {
        for (const auto &o : b.objects) {
            if (o.name == QLatin1String("MemoChave") || o.rect.isEmpty())
                continue;
            EXPECT_FALSE(o.rect.adjusted(0.01, 0.01, -0.01, -0.01).intersects(chave->rect))
                << o.name.toStdString() << ' ' << o.text.toStdString();
        }
    }
    // In the PDF, the words inside the key's box are the key's groups, and no other word reaches into it.
    const QRectF caixa = emPontos(chave->rect);
    QStringList naCaixa;
    for (const PalavraPdf &p : PalavrasPdf(pdf, 1)) {
        if (caixa.contains(p.caixa.center()))
            naCaixa << p.texto;
        else
            EXPECT_FALSE(caixa.adjusted(0.5, 0.5, -0.5, -0.5).intersects(p.caixa)) << p.texto.toStdString();
    }
    EXPECT_EQ(naCaixa.join(u' '), FormataChaveAcesso(doc.procNFe.chNFe));
    const auto *consumidor = Objeto(QStringLiteral("MemoConsumidor"));
    ASSERT_NE(consumidor, nullptr);
    EXPECT_GE(consumidor->rect.top(), chave->rect.bottom() - 0.01);
    const QString texto = Compacta(TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(Compacta(chave->lines.join(u' ')))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 CONSUMIDOR DE TESTE")));
    EXPECT_TRUE(Imagem(pdf, 1, QStringLiteral("nfce-chave"))
                    .contains(QStringLiteral("QR-Code:") + doc.infNFeSupl.qrCode));
}

TEST_F(Manual, AStoredNfceIsPrintedWithWhatItCarriesAndTheCscIsAskedOnlyToBuildAQrCode)
{
    danfe.FastFile = QStringLiteral("DANFeNFCe.fr3");
    // A stored, authorised NFC-e without infNFeSupl, read back from its file: printed without asking for
    // the CSC (none is set), with no QR code made up for it.
    TNFe doc = NFCeAutorizada();
    doc.infNFeSupl = {};
    nfe.NotasFiscais.Clear();
    nfe.NotasFiscais.Add().NFe().Assign(doc);
    const QString arquivo = pasta.filePath(doc.procNFe.chNFe + QStringLiteral("-nfe.xml"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nfe.NotasFiscais.Items(0).GerarXML().toUtf8());
    }
    nfe.NotasFiscais.Clear();
    ASSERT_TRUE(nfe.NotasFiscais.LoadFromFile(arquivo));
    ASSERT_FALSE(nfe.NotasFiscais.Items(0).NFe().procNFe.nProt.isEmpty());
    ASSERT_TRUE(nfe.NotasFiscais.Items(0).NFe().infNFeSupl.qrCode.isEmpty());
    EXPECT_NO_THROW(danfe.ImprimirDANFEPDF(nullptr));
    const QString pdf = danfe.ArquivoPDF();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(Compacta(TextoPdf(pdf)).contains(FormataChaveAcesso(doc.procNFe.chNFe)));
    const QStringList codigos = Imagem(pdf, 1, QStringLiteral("nfce-armazenada-sem-qrcode"));
    EXPECT_FALSE(codigos.join(u' ').contains(QStringLiteral("QR-Code:"))) << codigos.join(u' ').toStdString();

    // A stored one that carries its QR code prints that one.
    EXPECT_TRUE(Imagem(Pdf(NFCeAutorizada()), 1, QStringLiteral("nfce-armazenada"))
                    .contains(QStringLiteral("QR-Code:") + NFCeAutorizada().infNFeSupl.qrCode));

    // One not yet processed and without a QR code needs one built: that asks for the CSC.
    TNFe nova = NFCeAutorizada();
    nova.infNFeSupl = {};
    nova.procNFe = {};
    try {
        Pdf(nova);
        ADD_FAILURE() << "a QR code was built without the CSC";
    } catch (const EFscException &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Informe o CSC"))) << e.mensagem().toStdString();
    }
}
