// Product photos, packages and reference codes.
#include "product_fixture.h"

#include <QImage>
#include <QTemporaryDir>

#include "backoffice/registrations/products/product_photos.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

QByteArray Jpeg(int largura, int altura, QColor cor = Qt::red)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    return ImagemJpegReduzida(img, largura);
}

class ProductPhotosTest : public ProductTest
{
protected:
    QTemporaryDir pasta;
};

TEST_F(ProductPhotosTest, OnlyJpegFilesAreTakenIn)
{
    EXPECT_EQ(RecusaArquivoFoto(QStringLiteral("/tmp/a.png")),
              QStringLiteral("Somente imagens com formato .JPG e .JPEG são permitidas!"));
    EXPECT_TRUE(RecusaArquivoFoto(QStringLiteral("/tmp/a.bmp")));
    EXPECT_FALSE(RecusaArquivoFoto(QStringLiteral("/tmp/a.JPG")));
    EXPECT_FALSE(RecusaArquivoFoto(QStringLiteral("/tmp/a.jpeg")));
}

TEST_F(ProductPhotosTest, LargePicturesShrinkToTheMaximumWidth)
{
    struct Caso
    {
        int largura, altura, esperadaL, esperadaA;
    } casos[] = {{1024, 768, 320, 240}, {200, 150, 200, 150}};
    for (const auto &c : casos) {
        const QString arquivo = pasta.filePath(QStringLiteral("foto%1.jpg").arg(c.largura));
        QImage img(c.largura, c.altura, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(arquivo, "JPEG"));
        auto jpeg = CarregaFotoArquivo(arquivo);
        ASSERT_TRUE(jpeg);
        const QImage lida = QImage::fromData(*jpeg, "JPEG");
        EXPECT_EQ(lida.width(), c.esperadaL);
        EXPECT_EQ(lida.height(), c.esperadaA);
    }
    EXPECT_FALSE(CarregaFotoArquivo(pasta.filePath(QStringLiteral("nenhuma.jpg"))));
    EXPECT_EQ(TextoTamanhoImagem(QByteArray(51200, 'x')), QStringLiteral("Tamanho da imagem: 50 KB"));
}

TEST_F(ProductPhotosTest, StoredProductKeepsOneMainPhoto)
{
    auto c = produtoValido();
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TItemProduto &item = c.atual();
    TFotosProduto fotos(conexao(), item);
    EXPECT_TRUE(fotos.principalObrigatoria(-1));
    fotos.confirma(-1, Jpeg(10, 10, Qt::red), false); // the first is the main one anyway
    EXPECT_FALSE(fotos.principalObrigatoria(-1));
    EXPECT_TRUE(fotos.principalObrigatoria(0));
    fotos.confirma(-1, Jpeg(10, 10, Qt::green), false);
    auto lista = fotos.fotos();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_TRUE(lista[0].principal);
    EXPECT_FALSE(lista[1].principal);
    const QString principais =
        QStringLiteral("select count(*) from TB_EST_FOTO where PRINCIPAL = 1 and ID_IDENTIFICADOR = %1")
            .arg(item.idIdentificador);
    fotos.confirma(1, lista[1].foto, true);
    EXPECT_EQ(conta(principais), 1);
    lista = fotos.fotos();
    EXPECT_TRUE(lista[1].principal);
    EXPECT_EQ(le(QStringLiteral(
                     "select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1 and FOTO is not null")
                     .arg(item.idIdentificador)),
              QStringLiteral("1"));
    // Clearing the picture of a stored photo deletes it.
    fotos.confirma(0, QByteArray(), false);
    EXPECT_EQ(fotos.fotos().size(), 1u);
    fotos.exclui(0);
    EXPECT_TRUE(fotos.fotos().empty());
}

TEST_F(ProductPhotosTest, NewProductPhotosWaitForTheSave)
{
    auto c = produtoValido();
    TFotosProduto fotos(conexao(), c.atual());
    fotos.confirma(-1, Jpeg(8, 8), false);
    fotos.confirma(-1, Jpeg(8, 8, Qt::green), true);
    fotos.confirma(-1, QByteArray(), false); // nothing stored
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FOTO")), 0);
    ASSERT_EQ(c.atual().fotosPendentes.size(), 2u);
    EXPECT_FALSE(c.atual().fotosPendentes[0].principal);
    EXPECT_TRUE(c.atual().fotosPendentes[1].principal);
    // A form cancelled leaves nothing; a save attaches exactly these photos.
    auto cancelado = produtoValido();
    TFotosProduto(conexao(), cancelado.atual()).confirma(-1, Jpeg(8, 8), true);
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FOTO where ID_IDENTIFICADOR = %1").arg(id)),
              2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FOTO")), 2);
    EXPECT_EQ(
        conta(QStringLiteral(
                  "select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1 and FOTO is not null")
                  .arg(id)),
        1);
}

TEST_F(ProductPhotosTest, PackageOfABoxOfTwelve)
{
    TUnidadeConversao cx{QStringLiteral("CX"), QStringLiteral("CAIXA"), Currency(12)};
    TDadosEmbalagem d{QString(), QStringLiteral("REF-CX"), cx, Currency::fromDouble(2.5)};
    EXPECT_EQ(TotalEmbalagem(d), Currency(30));
    EXPECT_FALSE(ValidaEmbalagem(d, 0, {}, QStringLiteral("7891000100103"), QStringLiteral("REF")));
    const TEmbalagem e = MontaEmbalagem(d, QStringLiteral("ARROZ 5KG"));
    EXPECT_EQ(e.qtdItemEstKit, Currency(12));
    EXPECT_EQ(e.descricaoKit, QStringLiteral("ARROZ 5KG CAIXA CX 12"));
    EXPECT_EQ(e.uniMedida, QStringLiteral("CX"));
}

TEST_F(ProductPhotosTest, PackageChecksInOrder)
{
    TUnidadeConversao cx{QStringLiteral("CX"), QStringLiteral("CAIXA"), Currency(12)};
    std::vector<TEmbalagem> outras(1);
    outras[0].id = 5;
    outras[0].codBarras = QStringLiteral("17891000100100");
    outras[0].referencia = QStringLiteral("PCT");
    struct Caso
    {
        TDadosEmbalagem d;
        int idAtual;
        const char *mensagem;
    } casos[] = {
        {{QString(), QString(), cx, Currency(1)}, 0, "Favor informe um código de barras ou uma referência."},
        {{QStringLiteral("X"), QString(), std::nullopt, Currency(1)}, 0, "Informe um fator de conversão."},
        {{QStringLiteral("X"), QString(), cx, Currency(0)}, 0, "Informe o valor unitário."},
        {{QStringLiteral("17891000100100"), QString(), cx, Currency(1)},
         0,
         "Este código de barras já foi utilizado para este produto."},
        {{QStringLiteral("7891000100103"), QString(), cx, Currency(1)},
         0,
         "Não é possível utilizar o mesmo código de barras do produto origem."},
        {{QString(), QStringLiteral("PCT"), cx, Currency(1)},
         0,
         "Esta referência já foi utilizada para este produto."},
        {{QString(), QStringLiteral("REF"), cx, Currency(1)},
         0,
         "Não é possível utilizar a mesma referência do produto origem."},
        {{QStringLiteral("17891000100100"), QStringLiteral("PCT"), cx, Currency(1)}, 5, nullptr}, // itself
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem ? c.mensagem : "accepted");
        auto r =
            ValidaEmbalagem(c.d, c.idAtual, outras, QStringLiteral("7891000100103"), QStringLiteral("REF"));
        if (!c.mensagem) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->first, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(ProductPhotosTest, UnitsWithAFactorAreListed)
{
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CX', 0, 12, 'CAIXA', 'A') matching (UNIDADE)"));
    bool achou = false;
    for (const auto &u : UnidadesConversao(conexao())) {
        EXPECT_NE(u.conversor, Currency(1));
        if (u.unidade == QLatin1String("CX")) {
            achou = true;
            EXPECT_EQ(u.descUndConv(), QStringLiteral("CAIXA CX 12"));
        }
    }
    EXPECT_TRUE(achou);
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'CX'"));
}

TEST_F(ProductPhotosTest, ReferenceCodes)
{
    EXPECT_EQ(ReferenciaGerada(7), QStringLiteral("RF00000007"));
    EXPECT_EQ(ReferenciaGerada(123), QStringLiteral("RF00000123"));
    auto c = produtoValido();
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    ASSERT_TRUE(GravaReferencias(conexao(), {{id, QStringLiteral("ARROZ"), ReferenciaGerada(id)}}));
    EXPECT_EQ(le(QStringLiteral("select REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              ReferenciaGerada(id));
    // A failing row leaves every row as it was.
    exec(QStringLiteral("create exception E_TESTE_REF 'recusada'"));
    exec(QStringLiteral("create trigger TR_TESTE_REF for TB_EST_PRODUTO before update as begin "
                        "if (new.REFERENCIA = 'RUIM') then exception E_TESTE_REF; end"));
    QString falha;
    EXPECT_FALSE(GravaReferencias(conexao(),
                                  {{id, QStringLiteral("ARROZ"), QStringLiteral("RF1")},
                                   {id, QStringLiteral("ARROZ 5KG"), QStringLiteral("RUIM")}},
                                  &falha));
    exec(QStringLiteral("drop trigger TR_TESTE_REF"));
    exec(QStringLiteral("drop exception E_TESTE_REF"));
    EXPECT_EQ(falha,
              QStringLiteral("Não foi possível gravar os dados.\rVerifique o cadastro do item ARROZ 5KG"));
    EXPECT_EQ(le(QStringLiteral("select REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              ReferenciaGerada(id));
}

} // namespace
} // namespace tavil::test
