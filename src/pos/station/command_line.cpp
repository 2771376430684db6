#include "pos/station/command_line.h"

#include <cstring>

#include <QRegularExpression>

namespace tavil::pos {

std::optional<int> NumeroInteiroExato(const QString &texto)
{
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!inteiro.match(texto).hasMatch())
        return std::nullopt;
    return texto.toInt();
}

TLinhaComando LeLinhaComando(int argc, char **argv)
{
    TLinhaComando linha;
    if (argc < 2 || !argv || !argv[1])
        return linha;
    linha.presente = true;
    linha.idFuncionario = NumeroInteiroExato(QString::fromLocal8Bit(argv[1]));
    if (argc > 2 && argv[2]) {
        linha.senha = QString::fromLocal8Bit(argv[2]);
        std::memset(argv[2], 0, std::strlen(argv[2]));
    }
    if (argc > 3 && argv[3]) {
        linha.temCaixa = true;
        linha.caixaTexto = QString::fromLocal8Bit(argv[3]);
        linha.caixa = NumeroInteiroExato(linha.caixaTexto.trimmed());
    }
    return linha;
}

} // namespace tavil::pos
