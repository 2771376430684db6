// The filter dialog's rules as a table: what each column asks for and the checks of OK.
#include "pos/documents/filtro_vendas.h"

#include <gtest/gtest.h>

using namespace tavil::pos;

// Checks the rules behind the filter dialog without opening a window or a database.
// ColunaFiltroVendas turns a grid column into the filter to apply and the way to ask for its
// value, AceitaTeclaFiltro decides on each key typed, and ValidaFiltroTexto accepts or refuses the
// finished text. The filter names expected here are the link to the list query, which receives the
// text that was accepted.
TEST(FiltroVendas, ColunasDoDialogo)
{
    struct Caso
    {
        const char *coluna, *filtro, *titulo, *rotulo;
        bool digitos;
        int tamanho;
    };
    // The amount is not marked as digits only, because its decimal comma has to be typed; the
    // number, access key and till columns are.
    const Caso casos[] = {
        {"NF_NUMERO", "filtro_numero", "Filtro por Número do CFe", "Número CFe", true, 9},
        {"ID_NFE", "filtro_chave", "Filtro por Chave de Acesso CFe", "Chave de Acesso CFe", true, 44},
        {"CLIENTE", "filtro_cliente", "Filtro por Cliente", "Nome Cliente", false, 100},
        {"ID_PDV", "filtro_caixa", "Filtro por caixa", "Número do caixa", true, 3},
        {"VLR_TOTAL", "filtro_valor", "Filtro por valor", "Valor Total", false, 12},
        {"FMA_PGTO", "filtro_fpagto", "Filtro por Forma de pagamento", "Forma de pagamento", false, 100},
        {"HR_SAIDA", "filtro_hora", "Filtro por hora", "Hora de saída", false, 8},
        {"TIPO_EMISSAO", "filtro_tipo_emissao", "Filtro por Numero do CFe", "Numero CFe", false, 0},
        {"CPF", "filtro_cpf_cnpj", "Filtro por CPF/CNPJ", "CPF/CNPJ do cliente", false, 18},
        {"STATUS", "filtro_status", "Filtro por Status", "Status do documento", false, 6},
        {"STATUS_DES", "filtro_descricao_status", "Filtro por Descrição do status",
         "Descrição do status do documento", false, 150},
    };
    for (const Caso &c : casos) {
        const TColunaFiltroVendas col = ColunaFiltroVendas(QString::fromLatin1(c.coluna));
        EXPECT_TRUE(col.porTexto) << c.coluna;
        EXPECT_EQ(col.filtro, QString::fromLatin1(c.filtro)) << c.coluna;
        // Captions contain accented letters and are read as UTF-8; read as Latin-1, each such
        // letter would turn into two characters. Column and filter names are plain ASCII, so
        // either reading gives the same text.
        EXPECT_EQ(col.tituloGrupo, QString::fromUtf8(c.titulo)) << c.coluna;
        EXPECT_EQ(col.rotulo, QString::fromUtf8(c.rotulo)) << c.coluna;
        EXPECT_EQ(col.apenasDigitos, c.digitos) << c.coluna;
        EXPECT_EQ(col.tamanhoMaximo, c.tamanho) << c.coluna;
    }
    // A column without a text rule, even an empty name, falls back to the date-period filter, and
    // porTexto is then false.
    for (const char *outra : {"DT_EMISSAO", "NF_SERIE", ""}) {
        const TColunaFiltroVendas col = ColunaFiltroVendas(QString::fromLatin1(outra));
        EXPECT_FALSE(col.porTexto) << outra;
        EXPECT_EQ(col.filtro, QStringLiteral("filtro_data_periodo")) << outra;
    }
    // An amount takes the comma as its decimal sign and refuses the point, while digits-only
    // refuses the comma.
    EXPECT_TRUE(AceitaTeclaFiltro(QStringLiteral("valor"), QLatin1Char(',')));
    EXPECT_FALSE(AceitaTeclaFiltro(QStringLiteral("valor"), QLatin1Char('.')));
    EXPECT_FALSE(AceitaTeclaFiltro(QStringLiteral("digitos"), QLatin1Char(',')));
    // Character 8 is backspace, which has to pass even where only digits are allowed, or the user
    // couldn't correct the text.
    EXPECT_TRUE(AceitaTeclaFiltro(QStringLiteral("digitos"), QChar(8)));
    EXPECT_TRUE(AceitaTeclaFiltro(QString(), QLatin1Char('x')));
}

TEST(FiltroVendas, VerificacoesDoOK)
{
    struct Caso
    {
        // An empty recusa means the text is accepted; devolvido is the text then handed to the
        // filter.
        const char *coluna, *texto, *recusa, *devolvido;
    };
    // An accepted amount changes its comma to a point, so 12,50 becomes 12.50, the form the query
    // converts. Spaces alone count as no value, a document number must be above 0, and an access
    // key is refused unless it has 44 digits. The apostrophe in a client name is returned as
    // typed.
    const Caso casos[] = {
        {"VLR_TOTAL", "12,50", "", "12.50"},
        {"NF_NUMERO", "0", "Informe um número maior que 0.", ""},
        {"NF_NUMERO", "15", "", "15"},
        {"ID_NFE", "3526000000000000000000000000000000000000012",
         "Informe uma chave de acesso com 44 dígitos.", ""},
        {"ID_NFE", "35260000000000000000000000000000000000000123", "",
         "35260000000000000000000000000000000000000123"},
        {"CLIENTE", "   ", "Informe um valor para o filtro.", ""},
        {"STATUS", "", "Informe um valor para o filtro.", ""},
        {"CLIENTE", "D'Ávila", "", "D'Ávila"},
    };
    for (const Caso &c : casos) {
        const TResultadoFiltroTexto r =
            ValidaFiltroTexto(QString::fromLatin1(c.coluna), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.recusa, QString::fromUtf8(c.recusa)) << c.coluna << " " << c.texto;
        // The returned text is compared only when the entry was accepted; after a refusal just the
        // message matters.
        if (r.recusa.isEmpty()) {
            EXPECT_EQ(r.texto, QString::fromUtf8(c.devolvido)) << c.coluna;
        }
    }
    EXPECT_EQ(InicioPeriodoPadrao(QDate(2026, 12, 31)), QDate(2026, 12, 1));
}
