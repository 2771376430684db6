/*
 * Decides how the filter dialog asks for a value and what it accepts, with no state kept between
 * calls. A column name picks a row of a fixed table, whose typing filter is what AceitaTeclaFiltro
 * takes for a typed character; on OK the text is checked by ValidaFiltroTexto under the same
 * column name. A column outside the table is filtered by period instead.
 */
#include "pos/documents/filtro_vendas.h"

#include "pos/sale_data/consulta_vendas_emitidas.h"

namespace tavil::pos {

TColunaFiltroVendas ColunaFiltroVendas(const QString &coluna)
{
    struct Linha
    {
        const char *coluna, *filtro, *titulo, *rotulo;
        bool digitos;
        int tamanho;
        const char *digitacao;
    };
    // The names are in upper case without blanks because the lookup trims and uppercases the
    // column: " cliente " finds CLIENTE. A null caption means that the default one stays, as for
    // TIPO_EMISSAO.
    static const Linha tabela[] = {
        {"NF_NUMERO", "filtro_numero", "Filtro por Número do CFe", "Número CFe", true, 9, ""},
        {"ID_NFE", "filtro_chave", "Filtro por Chave de Acesso CFe", "Chave de Acesso CFe", true, 44, ""},
        {"CLIENTE", "filtro_cliente", "Filtro por Cliente", "Nome Cliente", false, 100, ""},
        {"ID_PDV", "filtro_caixa", "Filtro por caixa", "Número do caixa", true, 3, "digitos"},
        {"VLR_TOTAL", "filtro_valor", "Filtro por valor", "Valor Total", false, 12, "valor"},
        {"FMA_PGTO", "filtro_fpagto", "Filtro por Forma de pagamento", "Forma de pagamento", false, 100, ""},
        {"HR_SAIDA", "filtro_hora", "Filtro por hora", "Hora de saída", false, 8, ""},
        {"TIPO_EMISSAO", "filtro_tipo_emissao", nullptr, nullptr, false, 0, ""},
        {"CPF", "filtro_cpf_cnpj", "Filtro por CPF/CNPJ", "CPF/CNPJ do cliente", false, 18, ""},
        {"STATUS", "filtro_status", "Filtro por Status", "Status do documento", false, 6, ""},
        {"STATUS_DES", "filtro_descricao_status", "Filtro por Descrição do status",
         "Descrição do status do documento", false, 150, ""},
    };
    TColunaFiltroVendas r;
    const QString nome = coluna.trimmed().toUpper();
    for (const Linha &l : tabela) {
        if (nome != QLatin1String(l.coluna))
            continue;
        r.porTexto = true;
        r.filtro = QString::fromLatin1(l.filtro);
        // The captions hold accents and are read as UTF-8; the filter keys are plain ASCII.
        r.tituloGrupo = l.titulo ? QString::fromUtf8(l.titulo) : kTituloGrupoFiltroPadrao;
        r.rotulo = l.rotulo ? QString::fromUtf8(l.rotulo) : kRotuloFiltroPadrao;
        r.apenasDigitos = l.digitos;
        r.tamanhoMaximo = l.tamanho;
        r.filtroDigitacao = QString::fromLatin1(l.digitacao);
        return r;
    }
    r.filtro = filtro::DataPeriodo;
    return r;
}

bool AceitaTeclaFiltro(const QString &filtroDigitacao, QChar c)
{
    // Past this point digits pass under whatever filter is set, and only "valor" adds the comma:
    // "digitos" refuses it.
    if (c == QChar(8) || filtroDigitacao.isEmpty())
        return true;
    if (c.isDigit())
        return true;
    return filtroDigitacao == QLatin1String("valor") && c == QLatin1Char(',');
}

TResultadoFiltroTexto ValidaFiltroTexto(const QString &coluna, const QString &texto)
{
    const QString nome = coluna.trimmed().toUpper();
    if (texto.trimmed().isEmpty())
        return {QStringLiteral("Informe um valor para o filtro."), {}};
    if (nome == QLatin1String("NF_NUMERO")) {
        bool ok = false;
        const qint64 n = texto.trimmed().toLongLong(&ok);
        if (!ok || n <= 0)
            return {QStringLiteral("Informe um número maior que 0."), {}};
    }
    // The length is that of the untrimmed text, since that is what is given back.
    if (nome == QLatin1String("ID_NFE") && texto.size() != 44)
        return {QStringLiteral("Informe uma chave de acesso com 44 dígitos."), {}};
    QString r = texto;
    // The amount "12,50" goes back as "12.50".
    if (nome == QLatin1String("VLR_TOTAL"))
        r.replace(QLatin1Char(','), QLatin1Char('.'));
    return {{}, r};
}

QDate InicioPeriodoPadrao(const QDate &hoje)
{
    // 31 March gives 1 March, so with both ends included the period spans 31 dates.
    return hoje.addDays(-30);
}

} // namespace tavil::pos
