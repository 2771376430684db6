/*
 * Defines the columns and the typed accessors of the configuration row and of the group's
 * companies. Each constructor declares its columns through one local helper and then calls
 * ajustarSql. From there on the getters and setters reach every value by column name, so the name
 * in an accessor must be one that the constructor declared. The two save methods of the
 * configuration reset one flag before the base class writes the row. Two static functions convert
 * a CNPJ between its number and its text.
 */
#include "shared/persistence/sharing/multi_config.h"

#include "platform/core/field_type.h"
#include "shared/persistence/schema/tavil_field.h"

namespace tavil::shared {

using namespace platform;

namespace {

// Adds a column and returns it, so that the caller can chain the key, default or not-null setting
// on the same line. The size stays 0 where the caller gives none, as for the integer columns.
TTavilField *coluna(TTabela &tabela, const char *nome, FieldType tipo, int tamanho = 0)
{
    TTavilField *f = tabela.addField();
    f->setField(QLatin1String(nome));
    f->setFieldType(tipo);
    f->setFieldSize(tamanho);
    return f;
}

// Both save methods reset this column, and the shared constant keeps them on the same one.
const QString kSincProdIcms = QStringLiteral("SINC_PROD_ICMS");

} // namespace

// --- Ttb_multi_config

Ttb_multi_config::Ttb_multi_config(QObject *owner, db::Connection *connection)
    : TTabelaJson(owner, connection, QStringLiteral("Ttb_multi_config"))
{
    coluna(*this, "CNPJ", ftLargeint)->setPK(true);
    coluna(*this, "EMAIL", ftString, 60);
    coluna(*this, "SENHA", ftString, 15);
    coluna(*this, "TOKEN", ftString, 1500);
    coluna(*this, "SINC_CLIENTE", ftInteger);
    coluna(*this, "SINC_ADICIONAL_CLIENTE", ftInteger);
    coluna(*this, "SINC_CAMPO_OBS_CLIENTE", ftInteger);
    // The only column of this table that is given a default here.
    coluna(*this, "SINC_FORNEC", ftInteger)->setFieldDefault(QStringLiteral("0"));
    // These columns differ only in name. A new one needs its accessor pair below and its
    // declaration in the class as well.
    for (const char *nome :
         {"SINC_ADICIONAL_FORNECEDOR", "SINC_LIMITE", "SINC_PRODUTOS", "SINC_ADICIONAL_PRODUTO",
          "SINC_CAMPO_OBS_PRODUTO", "UTILIZA_MULTI_EMPRESA", "BASE_PRINCIPAL", "SINC_PROD_ICMS",
          "SINC_PROD_VLR_VENDA", "SINC_PROD_PRC_CUSTO", "SINC_ESTOQUE_FORNECEDOR", "USE_RANGE_ID",
          "SINC_UNIDADE_MEDIDA", "SINC_TAXANFE", "SINC_TAXANFCE", "SINC_CAMPO_VENDEDOR_CLIENTE",
          "SINC_ALIQUOTA_ISS", "SINC_CAMPO_OBS_FORNECEDOR"})
        coluna(*this, nome, ftInteger);
    // Comes after the last column in both constructors; declare new columns above it.
    ajustarSql();
}

qint64 Ttb_multi_config::CNPJ() const
{
    return getValorInt64(QStringLiteral("CNPJ"));
}
void Ttb_multi_config::setCNPJ(qint64 valor)
{
    // Goes in as a 64-bit variant, since a CNPJ of 14 digits does not fit an int.
    setValorVariant(QStringLiteral("CNPJ"), QVariant::fromValue(valor));
}

// Writes the getter and setter of one text column. The property and the column are separate
// arguments because their names may differ, and the column must be a string literal for
// QStringLiteral.
#define TAVIL_TEXTO(prop, col)                                                                               \
    QString Ttb_multi_config::prop() const                                                                   \
    {                                                                                                        \
        return getValorString(QStringLiteral(col));                                                          \
    }                                                                                                        \
    void Ttb_multi_config::set##prop(const QString &valor)                                                   \
    {                                                                                                        \
        setValorString(QStringLiteral(col), valor);                                                          \
    }

// The same pair for an integer column: TAVIL_FLAG(UseRangeID, "USE_RANGE_ID") gives UseRangeID()
// and setUseRangeID(int), both on USE_RANGE_ID.
#define TAVIL_FLAG(prop, col)                                                                                \
    int Ttb_multi_config::prop() const                                                                       \
    {                                                                                                        \
        return getValorInteger(QStringLiteral(col));                                                         \
    }                                                                                                        \
    void Ttb_multi_config::set##prop(int valor)                                                              \
    {                                                                                                        \
        setValorInteger(QStringLiteral(col), valor);                                                         \
    }

TAVIL_TEXTO(EMAIL, "EMAIL")
TAVIL_TEXTO(SENHA, "SENHA")
TAVIL_TEXTO(TOKEN, "TOKEN")
TAVIL_FLAG(SINC_CLIENTE, "SINC_CLIENTE")
TAVIL_FLAG(Sinc_CampoAdicionalCliente, "SINC_ADICIONAL_CLIENTE")
TAVIL_FLAG(Sinc_CampoObsCliente, "SINC_CAMPO_OBS_CLIENTE")
TAVIL_FLAG(SINC_FORNEC, "SINC_FORNEC")
TAVIL_FLAG(Sinc_CampoAdicionalFornecedor, "SINC_ADICIONAL_FORNECEDOR")
TAVIL_FLAG(SINC_LIMITE, "SINC_LIMITE")
TAVIL_FLAG(SINC_PRODUTOS, "SINC_PRODUTOS")
TAVIL_FLAG(Sinc_CampoAdicionalProduto, "SINC_ADICIONAL_PRODUTO")
TAVIL_FLAG(Sinc_CampoObsProduto, "SINC_CAMPO_OBS_PRODUTO")
TAVIL_FLAG(UTILIZA_MULTI_EMPRESA, "UTILIZA_MULTI_EMPRESA")
TAVIL_FLAG(SINC_PROD_ICMS, "SINC_PROD_ICMS")
TAVIL_FLAG(SINC_PROD_VLR_VENDA, "SINC_PROD_VLR_VENDA")
TAVIL_FLAG(SINC_PROD_PRC_CUSTO, "SINC_PROD_PRC_CUSTO")
TAVIL_FLAG(SINC_ESTOQUE_FORNECEDOR, "SINC_ESTOQUE_FORNECEDOR")
TAVIL_FLAG(UseRangeID, "USE_RANGE_ID")
TAVIL_FLAG(SINC_UNIDADE_MEDIDA, "SINC_UNIDADE_MEDIDA")
TAVIL_FLAG(Sinc_TaxaNFe, "SINC_TAXANFE")
TAVIL_FLAG(Sinc_TaxaNFCe, "SINC_TAXANFCE")
TAVIL_FLAG(Sinc_CampoVendedorCliente, "SINC_CAMPO_VENDEDOR_CLIENTE")
TAVIL_FLAG(Sinc_Aliquota_ISS, "SINC_ALIQUOTA_ISS")
TAVIL_FLAG(Sinc_CampoObsFornecedor, "SINC_CAMPO_OBS_FORNECEDOR")

#undef TAVIL_TEXTO
#undef TAVIL_FLAG

int Ttb_multi_config::BASE_PRINCIPAL() const
{
    // Kept out of the macro list because the value is read as 64 bits and then narrowed to int;
    // the setter works like those of the flags.
    return int(getValorInt64(QStringLiteral("BASE_PRINCIPAL")));
}
void Ttb_multi_config::setBASE_PRINCIPAL(int valor)
{
    setValorInteger(QStringLiteral("BASE_PRINCIPAL"), valor);
}

void Ttb_multi_config::gravar()
{
    // Must come before the base save, so that 0 replaces whatever setSINC_PROD_ICMS stored. The
    // object itself also reads 0 afterwards.
    setValorInteger(kSincProdIcms, 0);
    TTabelaJson::gravar();
}

void Ttb_multi_config::gravarSemValidacoes()
{
    // This path does not pass through gravar above, so it needs its own reset.
    setValorInteger(kSincProdIcms, 0);
    TTabelaJson::gravarSemValidacoes();
}

// --- Ttb_filiais

Ttb_filiais::Ttb_filiais(QObject *owner, db::Connection *connection)
    : TTabelaJson(owner, connection, QStringLiteral("Ttb_filiais"))
{
    // 64 bits are needed: 14 digits go up to 99999999999999, far beyond an int.
    coluna(*this, "CNPJ", ftLargeint)->setPK(true);
    coluna(*this, "NOME", ftString, 100)->IsNotNull = true;
    TTavilField *local = coluna(*this, "LOCAL", ftInteger);
    // The default -1 is neither 1 (this database's company) nor 0 (another one), so a row whose
    // LOCAL was not set can be told apart.
    local->setFieldDefault(QStringLiteral("-1"));
    local->IsNotNull = true;
    TTavilField *ativo = coluna(*this, "ATIVO", ftInteger);
    // A company starts with 0 here until setATIVO changes it.
    ativo->setFieldDefault(QStringLiteral("0"));
    ativo->IsNotNull = true;
    coluna(*this, "ID", ftInteger)->setFieldDefault(QStringLiteral("0"));
    coluna(*this, "SERIAL", ftString, 15)->IsNotNull = true;
    Gerar_tabela_log = true;
    ajustarSql();
}

qint64 Ttb_filiais::CNPJ() const
{
    return getValorInt64(QStringLiteral("CNPJ"));
}
void Ttb_filiais::setCNPJ(qint64 valor)
{
    setValorVariant(QStringLiteral("CNPJ"), QVariant::fromValue(valor));
}
QString Ttb_filiais::NOME() const
{
    return getValorString(QStringLiteral("NOME"));
}
void Ttb_filiais::setNOME(const QString &valor)
{
    setValorString(QStringLiteral("NOME"), valor);
}
int Ttb_filiais::LOCAL() const
{
    return getValorInteger(QStringLiteral("LOCAL"));
}
void Ttb_filiais::setLOCAL(int valor)
{
    setValorInteger(QStringLiteral("LOCAL"), valor);
}
int Ttb_filiais::ATIVO() const
{
    return getValorInteger(QStringLiteral("ATIVO"));
}
void Ttb_filiais::setATIVO(int valor)
{
    setValorInteger(QStringLiteral("ATIVO"), valor);
}
int Ttb_filiais::ID() const
{
    return getValorInteger(QStringLiteral("ID"));
}
void Ttb_filiais::setID(int valor)
{
    setValorInteger(QStringLiteral("ID"), valor);
}
QString Ttb_filiais::SERIAL() const
{
    return getValorString(QStringLiteral("SERIAL"));
}
void Ttb_filiais::setSERIAL(const QString &valor)
{
    setValorString(QStringLiteral("SERIAL"), valor);
}

// Pads on the left, so the zeros lost in the number come back: 1234567000195 gives
// "01234567000195". A number with more than 14 digits is not cut.
QString Ttb_filiais::CnpjComoTexto(qint64 cnpj)
{
    return QString::number(cnpj).rightJustified(14, QLatin1Char('0'));
}

// Collects the digits and skips the marks: "01.234.567/0001-95" gives 1234567000195. Fewer than 14
// digits are accepted, as leading zeros may be absent. The result 0 means refused, so callers must
// test for it.
qint64 Ttb_filiais::CnpjComoNumero(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto.trimmed()) {
        // isDigit also accepts the digits of other scripts; the limit of 128 keeps 0 to 9 only,
        // and another script's digit falls into the branch that returns 0.
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            return 0;
    }
    // With at most 14 digits the conversion below cannot overflow 64 bits.
    if (digitos.isEmpty() || digitos.size() > 14)
        return 0;
    return digitos.toLongLong();
}

} // namespace tavil::shared
