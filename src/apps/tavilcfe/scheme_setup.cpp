// The set-up's step that ships the sale screen's scheme pictures into the program folder:
// tavilcfe_esquemas <program folder>.
#include <cstdio>

#include <QString>

#include "pos/sale/ui/scheme_pictures.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: tavilcfe_esquemas <pasta do programa>\n");
        return 2;
    }
    return tavil::pos::GravaFundosEsquema(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
